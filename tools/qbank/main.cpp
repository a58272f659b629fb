// qbank: prepares the question database msvbp71.dll from the sources under content/.
#include "bank_builder.h"
#include "content_figures.h"
#include "coverage.h"
#include "program_places.h"
#include "question_source.h"
#include "scramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int usage()
{
    err() << "usage:\n"
             "  qbank build CONTENT_DIR OUT.db      build a question database from the sources\n"
             "  qbank check CONTENT_DIR             report what in the sources would break the program\n"
             "  qbank export [DB] OUT_DIR           write a database back as sources, with its pictures\n"
             "  qbank update CONTENT_DIR [DB]       replace the questions of DB, keep the learner's records\n"
             "  qbank update --server NAME CONTENT_DIR\n"
             "                                      the same on the school's PostgreSQL server, libpq service NAME\n"
             "  qbank config TEMPLATE OUT.ini       write the settings template as a GBK Config.ini\n"
             "  qbank where                         print where the program keeps the learner's files\n"
             "DB left out: the learner's database, found as the program beside this qbank finds it.\n"
             "options: --key KEY   the text key (default: the program's built-in key)\n";
    return 2;
}

bool loadChecked(const QString &dir, ContentSet *content)
{
    QStringList problems;
    if (loadContent(dir, content, &problems))
        problems = checkContent(*content, QDir(dir).filePath(QStringLiteral("image")));
    for (const QString &p : std::as_const(problems))
        err() << p << '\n';
    if (!problems.isEmpty())
        err() << problems.size() << " problem(s) in " << dir << '\n';
    return problems.isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QByteArray key = DefaultTextKey;
    const qsizetype k = args.indexOf(QStringLiteral("--key"));
    if (k >= 0) {
        if (k + 1 >= args.size())
            return usage();
        key = args.at(k + 1).toLatin1();
        args.remove(k, 2);
    }
    // The program beside this tool finds the learner's files the same way.
    const ProgramPlaces places = ProgramPlaces::locate(QCoreApplication::applicationDirPath());
    if (args == QStringList{QStringLiteral("where")}) {
        out() << "database: " << QDir::toNativeSeparators(places.databasePath()) << '\n'
              << "settings: " << QDir::toNativeSeparators(places.settingsPath()) << '\n'
              << "shipped:  " << QDir::toNativeSeparators(places.shipped) << '\n';
        return 0;
    }
    // A school's server, named by its libpq service: the questions go there.
    QString server;
    const qsizetype sv = args.indexOf(QStringLiteral("--server"));
    if (sv >= 0) {
        if (sv + 1 >= args.size() || args.first() != QLatin1String("update"))
            return usage();
        server = args.at(sv + 1);
        args.remove(sv, 2);
        if (args.size() != 2)
            return usage();
        ContentSet content;
        if (!loadChecked(args.at(1), &content))
            return 1;
        QString error;
        if (!bank_builder::updateServer(content, server, key, &error)) {
            err() << error << '\n';
            return 1;
        }
        out() << "updated server " << server << ": " << content.questions.size() << " questions\n";
        return 0;
    }
    QString pictureFolder;
    if (args.size() == 2 && (args.at(0) == QLatin1String("update") || args.at(0) == QLatin1String("export"))) {
        args.insert(args.at(0) == QLatin1String("update") ? 2 : 1, places.databasePath());
        pictureFolder = places.shipped;
    }
    if (args.size() < 2)
        return usage();
    const QString command = args.at(0);
    QString error;
    ContentSet content;

    if (command == QLatin1String("check") && args.size() == 2) {
        const bool checked = loadChecked(args.at(1), &content);
        if (content.questions.isEmpty() && !checked)
            return 1;
        // What each bank holds, and whether its answers can be guessed from their form.
        for (const QString &line : countsTable(content))
            out() << line << '\n';
        QStringList breaches;
        for (const CueFigures &f : cueFigures(content)) {
            for (const QString &line : f.summary())
                out() << line << '\n';
            breaches += f.breaches();
        }
        // How many questions each coverage topic has, per bank; a shortfall is shown, the
        // bank's own tests hold the minimums.
        for (const QString &line : topicTable(content))
            out() << line << '\n';
        for (const QString &line : coverageShortfalls(content))
            out() << "  " << line << '\n';
        out().flush();
        for (const QString &line : std::as_const(breaches))
            err() << line << '\n';
        if (!checked || !breaches.isEmpty())
            return 1;
        out() << "ok: " << content.questions.size() << " questions\n";
        return 0;
    }
    if (command == QLatin1String("build") && args.size() == 3) {
        if (!loadChecked(args.at(1), &content))
            return 1;
        if (!bank_builder::build(content, args.at(2), key, &error)) {
            err() << error << '\n';
            return 1;
        }
        out() << "built " << args.at(2) << ": " << content.questions.size() << " questions\n";
        return 0;
    }
    if (command == QLatin1String("update") && args.size() == 3) {
        if (!loadChecked(args.at(1), &content))
            return 1;
        if (!bank_builder::update(content, args.at(2), key, &error)) {
            err() << error << '\n';
            return 1;
        }
        out() << "updated " << args.at(2) << ": " << content.questions.size() << " questions\n";
        return 0;
    }
    if (command == QLatin1String("export") && args.size() == 3) {
        if (!bank_builder::exportBank(args.at(1), key, args.at(2), &content, &error, pictureFolder)) {
            err() << error << '\n';
            return 1;
        }
        out() << "exported " << content.questions.size() << " questions to " << args.at(2) << '\n';
        return 0;
    }
    if (command == QLatin1String("config") && args.size() == 3) {
        if (!bank_builder::writeConfigIni(args.at(1), args.at(2), &error)) {
            err() << error << '\n';
            return 1;
        }
        return 0;
    }
    return usage();
}
