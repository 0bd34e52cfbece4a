#include "arguments.h"

namespace pendu {

Request readArguments(int argc, const char* const* argv) {
    Request request;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--") {
            // The options end here; the game takes no operand either.
            if (index + 1 < argc) {
                return {Request::Kind::UnknownOption, argv[index + 1]};
            }
            break;
        }
        if (argument == "--help" || argument == "-h") {
            request.kind = Request::Kind::Help;
        } else if (argument == "--version") {
            if (request.kind != Request::Kind::Help) {
                request.kind = Request::Kind::Version;
            }
        } else {
            return {Request::Kind::UnknownOption, std::string(argument)};
        }
    }
    return request;
}

std::string_view usageText() {
    return "Usage : pendu [--help | --version]\n"
           "\n"
           "Le jeu du pendu pour deux joueurs, dans la console. Le premier joueur tape\n"
           "un mot secret pendant que le second regarde ailleurs ; l'ecran s'efface.\n"
           "Le second propose alors une lettre ou le mot entier, puis Entree. Une\n"
           "lettre absente du mot ajoute une piece a la potence : onze erreurs perdent\n"
           "la partie. Le mot entier la gagne.\n"
           "\n"
           "Pour quitter : Ctrl-C, ou la fin de l'entree (Ctrl-D sur une ligne vide ;\n"
           "sous Windows, Ctrl-Z puis Entree).\n"
           "\n"
           "Options :\n"
           "  -h, --help     affiche cette aide et quitte\n"
           "  --version      affiche la version et quitte\n"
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

} // namespace pendu
