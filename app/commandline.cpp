/*
 * Looks through the arguments for the first one it knows and returns its text, or nothing when the
 * program should start as usual.
 */
#include "commandline.h"

#include <cstring>

namespace {

constexpr const char* versionText = "Tromblo 1.0\n";

constexpr const char* helpText =
    "Utilisation : tromblo [--help | --version]\n"
    "\n"
    "Tromblo conseille la posologie d'un anticoagulant oral de la famille des\n"
    "antivitamines K (AVK) d'après l'INR mesuré, et donne la date du prochain\n"
    "contrôle. Il garde les cinq derniers résultats et les montre en graphique.\n"
    "Ses conseils ne remplacent jamais ceux du médecin.\n"
    "\n"
    "  --help     affiche cette aide et quitte\n"
    "  --version  affiche la version et quitte\n"
    "\n"
    "Le fichier du patient, tromblo.ini, est placé à côté du programme quand son\n"
    "dossier le permet, sinon dans ~/.local/share/Tromblo/.\n";

} // namespace

std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv)
{
    // Counting starts at 1 because argv[0] stands for the program itself. The first match wins, so
    // "--version --help" gives the version; the comparison is exact and case-sensitive.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return helpText;
        if (std::strcmp(argv[i], "--version") == 0)
            return versionText;
    }
    return std::nullopt;
}
