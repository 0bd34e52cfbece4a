/*
 * Turns the command line into a Request, and supplies the texts printed for help, for the version
 * and for each refusal. readArguments walks the arguments once, from left to right. Its helpers
 * take an option's value from after "=" or from the next argument, and advance the shared index so
 * that the loop skips that value. A refusal returns at once. The check that --jour goes alone runs
 * only once the whole line has been read, so the order of the options does not matter to it.
 */
#include "arguments.h"

#include "words/daily_word.h"

namespace pendu {
namespace {

// An argument refused: no game is played.
Request refused(Request::Kind kind, std::string_view argument = {}) {
    // A fresh Request, so anything read so far, such as an earlier --help, is dropped;
    // unknownOption stays empty unless an argument is passed.
    Request request;
    request.kind = kind;
    request.unknownOption = argument;
    return request;
}

// The value of an option that takes one: after "=" in the same argument,
// or the next argument, whatever it is; empty when there is none.
std::string_view optionValue(std::string_view option, int argc, const char* const* argv,
                             int& index) {
    const std::string_view argument = argv[index];
    // The caller has checked with isOption that the argument is either the option itself or the
    // option followed by "=". Skipping size() + 1 bytes therefore drops the "=": "--mots=liste"
    // gives "liste", and "--mots=" gives an empty value.
    if (argument != option) {
        return argument.substr(option.size() + 1);
    }
    // The next argument is taken even when it starts with "-": "--mots --seul" reads a file named
    // "--seul". Moving the index past it keeps the loop from reading it again as an option.
    return index + 1 < argc ? std::string_view(argv[++index]) : std::string_view();
}

// The value of an option that may go without one: after "=" in the same
// argument, or the next argument unless it is an option.
std::optional<std::string_view> optionalValue(std::string_view option, int argc,
                                              const char* const* argv, int& index) {
    const std::string_view argument = argv[index];
    // Reached only for "-j" or an argument that isOption accepted for "--jour". A longer argument
    // is therefore "--jour=..." and never "-j".
    if (argument.starts_with(option) && argument.size() > option.size()) {
        return argument.substr(option.size() + 1);
    }
    // An argument starting with "-", "--" included, is left to the loop as an option: in "-j -s",
    // the -s is not taken as a date.
    if (index + 1 < argc && !std::string_view(argv[index + 1]).starts_with('-')) {
        return argv[++index];
    }
    // No date given: the caller leaves day empty, which means today.
    return std::nullopt;
}

bool isOption(std::string_view argument, std::string_view option) {
    // "--mots" and "--mots=x" match, while "--motsx" does not, so a longer unknown option is
    // refused instead of being taken as a value.
    return argument == option || (argument.starts_with(option) && argument.size() > option.size() &&
                                  argument[option.size()] == '=');
}

// A count of games written in decimal digits, from 1 to maxGameCount; 0
// when it is none.
std::int32_t gameCount(std::string_view digits) {
    // Seven digits at most keep count under 10,000,000, so the loop below cannot overflow an
    // int32.
    if (digits.empty() || digits.size() > 7) {
        return 0;
    }
    std::int32_t count = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        // Leading zeros are accepted: "0005" gives 5.
        count = count * 10 + (digit - '0');
    }
    // Both "0" and 1,000,001 come back as 0, which the caller refuses.
    return count <= maxGameCount ? count : 0;
}
// Seven digits hold every count up to the most, and no more than the
// counter holds.
static_assert(maxGameCount < 10'000'000);

} // namespace

Request readArguments(int argc, const char* const* argv) {
    Request request;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // "--" as the last argument just ends the reading; anything after it is refused as an
        // unknown option.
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
            // --help wins in either order: "--version --help" and "--help --version" both give
            // Help.
            if (request.kind != Request::Kind::Help) {
                request.kind = Request::Kind::Version;
            }
        } else if (argument == "--seul" || argument == "-s") {
            request.alone = true;
        } else if (isOption(argument, "--mots")) {
            const std::string_view file = optionValue("--mots", argc, argv, index);
            if (file.empty()) {
                return refused(Request::Kind::MissingWordsFile);
            }
            // A words file also means playing alone, as if --seul had been given.
            request.alone = true;
            request.wordsFile = file;
        } else if (isOption(argument, "--parties")) {
            // Each --parties overwrites the last, so the later one wins.
            request.games = gameCount(optionValue("--parties", argc, argv, index));
            if (request.games == 0) {
                return refused(Request::Kind::BadGameCount);
            }
        } else if (argument == "-j" || isOption(argument, "--jour")) {
            request.daily = true;
            // Clearing the day means a later --jour without a date plays today, even after an
            // earlier --jour with one.
            request.day.reset();
            const std::optional<std::string_view> date = optionalValue("--jour", argc, argv, index);
            if (date) {
                request.day = readDate(*date);
                if (!request.day) {
                    return refused(Request::Kind::BadDate);
                }
            }
        } else {
            // Any other argument, a bare word included, ends the reading as unknown.
            return refused(Request::Kind::UnknownOption, argument);
        }
    }
    // Checked only for Play, so that help or version is still answered. --seul with --jour is not
    // refused, because --jour already plays alone.
    if (request.kind == Request::Kind::Play && request.daily &&
        (!request.wordsFile.empty() || request.games != 0)) {
        return refused(Request::Kind::DailyWithOtherGames);
    }
    return request;
}

std::string_view usageText() {
    // A view of a string literal, which lives for the whole program, so the view never dangles.
    return "Usage : pendu [--seul | --mots FICHIER] [--parties N] [--help | --version]\n"
           "        pendu --jour [AAAA-MM-JJ]\n"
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
           "  --parties N       joue N parties (de 1 a 1000000), puis quitte\n"
           "  -j, --jour [DATE] joue seul une partie sur le mot du jour, celui\n"
           "                    d'aujourd'hui ou de la DATE (AAAA-MM-JJ, ou\n"
           "                    --jour=DATE), puis quitte\n"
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
           "Le mot du jour est le meme pour tous a une date donnee, partout, et ne\n"
           "revient pas avant des annees ; le premier jour est le 2026-12-01. Sans\n"
           "DATE, c'est la date du jour a l'heure locale (TZ). --jour ne va ni avec\n"
           "--mots ni avec --parties.\n"
           "\n"
           "NO_COLOR (non vide) retire les couleurs, dans un terminal comme dans la\n"
           "console de Windows ; dans un terminal, TERM=dumb retire aussi toute\n"
           "sequence d'echappement.\n"
           "\n"
           "Voir aussi : man 6 pendu\n";
}

std::string versionText() {
    // PENDU_VERSION is joined to the literals by adjacent-literal concatenation, so it must expand
    // to a string literal.
    return "pendu " PENDU_VERSION "\n";
}

std::string unknownOptionText(std::string_view option) {
    // Built at run time, since it carries the argument as the player gave it.
    std::string text = "pendu: option inconnue : ";
    text += option;
    text += " (pendu --help pour l'aide)\n";
    return text;
}

std::string_view missingWordsFileText() {
    return "pendu: --mots attend un nom de fichier (pendu --help pour l'aide)\n";
}

std::string_view badGameCountText() {
    // The line's "1000000" is written by hand: changing maxGameCount stops the build until the
    // text is changed too.
    static_assert(maxGameCount == 1'000'000, "the usage and this line say so");
    return "pendu: --parties attend un nombre de parties, de 1 a 1000000 (pendu --help pour "
           "l'aide)\n";
}

std::string_view badDateText() {
    return "pendu: --jour attend une date qui existe, AAAA-MM-JJ (pendu --help pour l'aide)\n";
}

std::string_view dailyWithOtherGamesText() {
    return "pendu: --jour ne va ni avec --mots ni avec --parties (pendu --help pour l'aide)\n";
}

std::string_view dayBeforeFirstText() {
    // Ties the date in the text to firstDay in the same way, so the two cannot drift apart
    // unnoticed.
    static_assert(firstDay == Date{2026, 12, 1}, "the usage and this line say so");
    return "pendu: pas de mot du jour avant le 2026-12-01 (pendu --help pour l'aide)\n";
}

} // namespace pendu
