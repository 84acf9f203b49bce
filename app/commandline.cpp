#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

const QString versionText = QStringLiteral("Tromblo 1.0\n");

const QString helpText =
    QStringLiteral("Utilisation : tromblo [-h | --help | --version]\n"
                   "\n"
                   "Tromblo conseille la posologie d'un anticoagulant oral de la famille des\n"
                   "antivitamines K (AVK) d'après l'INR mesuré, et donne la date du prochain\n"
                   "contrôle. Il garde les cinq derniers résultats et les montre en graphique.\n"
                   "Ses conseils ne remplacent jamais ceux du médecin.\n"
                   "\n"
                   "  -h, --help  affiche cette aide et quitte\n"
                   "  --version   affiche la version et quitte\n"
                   "\n"
                   "Le fichier du patient, tromblo.ini, est placé à côté du programme quand son\n"
                   "dossier le permet, sinon dans ~/.local/share/Tromblo/. Chaque conseil est\n"
                   "aussi ajouté à tromblo-historique.csv, dans le même dossier.\n");

// The options every Qt program takes (QGuiApplication's and QApplication's
// documentation): Qt reads them itself once the application object exists.
const char* const qtOptionsWithValue[] = {
    "style",         "stylesheet", "qmljsdebugger",   "platform",    "platformpluginpath",
    "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session",       "display",    "geometry",        "dialogs",     "fontengine"};
const char* const qtFlags[] = {"widgetcount", "reverse"};

QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// An option argument's name, without its dashes and its "=value".
QString bareName(const QString& argument)
{
    QString bare = argument.section(QLatin1Char('='), 0, 0);
    while (bare.startsWith(QLatin1Char('-')))
        bare.remove(0, 1);
    return bare;
}

bool takesValue(const QString& name)
{
    for (const char* option : qtOptionsWithValue)
        if (name == QLatin1String(option))
            return true;
    return false;
}

CommandLineReply refused(const QString& what)
{
    return {2, QString(),
            QStringLiteral("tromblo : %1\nSaisissez « tromblo --help » pour plus d'informations.\n")
                .arg(what)};
}

// Qt's own texts of these errors are English, or in the language of whatever
// translation is loaded: the French one is made from the arguments.
QString frenchError(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList options = arguments.mid(1);
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString& argument = options[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        const QString spelled = argument.section(QLatin1Char('='), 0, 0);
        const bool withValue = argument.contains(QLatin1Char('='));
        if (parser.unknownOptionNames().contains(bareName(argument)))
            return QStringLiteral("option inconnue « %1 »").arg(spelled);
        if (withValue && !takesValue(bareName(argument)))
            return QStringLiteral("l'option « %1 » ne prend pas de valeur").arg(spelled);
        if (!withValue && takesValue(bareName(argument)))
            ++i; // its value, whatever it looks like
    }
    return QStringLiteral("l'option « %1 » attend une valeur").arg(options.constLast());
}

} // namespace

std::optional<CommandLineReply> ReplyToCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform), which this mode reads
    // whole instead of as a row of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : qtOptionsWithValue)
        parser.addOption(hidden(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("valeur"))));
    for (const char* name : qtFlags)
        parser.addOption(hidden(QCommandLineOption(QString::fromLatin1(name))));

    if (!parser.parse(arguments))
        return refused(frenchError(parser, arguments));
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("argument inattendu « %1 »")
                           .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help))
        return CommandLineReply{0, helpText, QString()};
    if (parser.isSet(version))
        return CommandLineReply{0, versionText, QString()};
    return std::nullopt;
}
