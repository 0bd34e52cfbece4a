#include "arguments.h"

namespace pendu {
namespace {

// An argument refused: no game is played.
Request refused(Request::Kind kind, std::string_view argument = {}) {
    Request request;
    request.kind = kind;
    request.unknownOption = argument;
    return request;
}

} // namespace

Request readArguments(int argc, const char* const* argv) {
    Request request;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--") {
            // The options end here; the game takes no operand either.
            if (index + 1 < argc) {
                return refused(Request::Kind::UnknownOption, argv[index + 1]);
            }
            break;
        }
        if (argument == "--help" || argument == "-h") {
            request.kind = Request::Kind::Help;
        } else if (argument == "--version") {
            if (request.kind != Request::Kind::Help) {
                request.kind = Request::Kind::Version;
            }
        } else if (argument == "--seul" || argument == "-s") {
            request.alone = true;
        } else if (argument == "--mots" || argument.starts_with("--mots=")) {
            std::string_view file;
            if (argument != "--mots") {
                file = argument.substr(std::string_view("--mots=").size());
            } else if (index + 1 < argc) {
                file = argv[++index];
            }
            if (file.empty()) {
                return refused(Request::Kind::MissingWordsFile);
            }
            request.alone = true;
            request.wordsFile = file;
        } else {
            return refused(Request::Kind::UnknownOption, argument);
        }
    }
    return request;
}

std::string_view usageText() {
    return "Usage : pendu [--seul | --mots FICHIER] [--help | --version]\n"
           "\n"
           "Le jeu du pendu dans la console, a deux ou seul. A deux, le premier joueur\n"
           "tape un mot secret pendant que le second regarde ailleurs ; l'ecran\n"
           "s'efface. Seul, le mot est tire au hasard d'une liste, sans revenir avant\n"
           "que toute la liste soit passee. On propose alors une lettre ou le mot\n"
           "entier, puis Entree. Une lettre absente du mot ajoute une piece a la\n"
           "potence : onze erreurs perdent la partie. Le mot entier la gagne.\n"
           "\n"
           "Pour quitter : Ctrl-C, ou la fin de l'entree (Ctrl-D sur une ligne vide ;\n"
           "sous Windows, Ctrl-Z puis Entree).\n"
           "\n"
           "Options :\n"
           "  -s, --seul        joue seul, avec les mots de la liste du jeu\n"
           "  --mots FICHIER    joue seul, avec les mots du fichier (ou --mots=FICHIER)\n"
           "  -h, --help        affiche cette aide et quitte\n"
           "  --version         affiche la version et quitte\n"
           "  --                termine les options\n"
           "\n"
           "Le fichier de mots : un mot par ligne, en UTF-8, fins de ligne LF ou CR LF,\n"
           "la marque d'ordre des octets (BOM) sautee ou qu'elle soit. Les lignes vides\n"
           "et celles dont le premier caractere est # sont sautees, les blancs et les\n"
           "espaces insecables autour d'un mot aussi ; au milieu d'un mot, c'est une\n"
           "erreur. Chaque lettre s'ecrit avec les touches qui la tapent, comme le jeu\n"
           "ecrit le francais : les lettres accentuees des alphabets latins perdent\n"
           "leur accent (e, n, o, l...), les lettres liees et l'eszett s'ecrivent en\n"
           "deux (oe, ae, ss), les majuscules restent des majuscules, l'apostrophe\n"
           "typographique devient '. La casse est gardee ; un mot donne deux fois\n"
           "compte une fois. Une liste hors UTF-8 (Latin-1) ou en UTF-16, un caractere\n"
           "qu'aucune touche ne tape seule (cyrillique, emoji...) ou de controle sont\n"
           "des erreurs ; au-dela de 256 Mio, la liste est trop longue.\n"
           "\n"
           "Dans un terminal, NO_COLOR (non vide) retire les couleurs, et TERM=dumb\n"
           "toute sequence d'echappement.\n"
           "\n"
           "Voir aussi : man 6 pendu\n";
}

std::string versionText() {
    return "pendu " PENDU_VERSION "\n";
}

std::string unknownOptionText(std::string_view option) {
    std::string text = "pendu: option inconnue : ";
    text += option;
    text += " (pendu --help pour l'aide)\n";
    return text;
}

std::string_view missingWordsFileText() {
    return "pendu: --mots attend un nom de fichier (pendu --help pour l'aide)\n";
}

} // namespace pendu
