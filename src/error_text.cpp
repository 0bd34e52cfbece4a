// The French texts of the errors a player meets with a file or a stream.
#include "error_text.h"

#include <cerrno>
#include <cstring>

namespace pendu {

const char* errorText(int error) {
    switch (error) {
    case ENOENT: return "fichier ou dossier introuvable";
    case ENOTDIR: return "un element du chemin n'est pas un dossier";
    case EISDIR: return "c'est un dossier, pas un fichier";
    case EACCES: return "permission refusee";
    case EPERM: return "operation non permise";
    case ELOOP: return "trop de liens symboliques (une boucle ?)";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case ENOSPC: return "plus de place sur le disque";
    case EFBIG: return "fichier trop grand";
    case EROFS: return "systeme de fichiers en lecture seule";
    case EBADF: return "flux ferme";
    case EPIPE: return "plus personne ne lit la sortie (tube ferme)";
    case EIO: return "erreur d'entree-sortie";
    case ENXIO:
    case ENODEV: return "peripherique absent";
    case ENOMEM: return "memoire insuffisante";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case ECONNRESET: return "connexion coupee";
    default: break;
    }
    // The system's own text, in whatever language: the game never sets
    // the locale, so C's, in English.
    return std::strerror(error);
}

} // namespace pendu
