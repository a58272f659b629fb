#include "test_support.h"

#include "bank_builder.h"
#include "gbk.h"
#include "scramble.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtTest>

TempProgramFolder::TempProgramFolder()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("image"));
}

QString TempProgramFolder::file(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString TempProgramFolder::databasePath() const
{
    return file(QStringLiteral("msvbp71.dll"));
}

QString TempProgramFolder::settingsPath() const
{
    return file(QStringLiteral("Config.ini"));
}

void TempProgramFolder::buildBank(const ContentSet &content)
{
    QString error;
    if (!bank_builder::build(content, databasePath(), DefaultTextKey, &error))
        qFatal("cannot build the test bank: %s", qPrintable(error));
}

void TempProgramFolder::buildFixtureBank()
{
    buildBank(fixtureContent());
    copyFolder(fixtureDir() + QStringLiteral("/image"), QStringLiteral("image"));
}

void TempProgramFolder::writeSettings(const QString &text)
{
    QFile f(settingsPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write Config.ini");
    f.write(gbk::encode(text));
}

void TempProgramFolder::copyFolder(const QString &from, const QString &sub)
{
    QDir target(file(sub));
    target.mkpath(QStringLiteral("."));
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        target.mkpath(QFileInfo(rel).path());
        QFile::remove(target.filePath(rel));
        QFile::copy(src, target.filePath(rel));
    }
}

QString fixtureDir()
{
    return QStringLiteral(DRAVENKO_SOURCE_DIR "/tests/fixture_bank");
}

ContentSet fixtureContent()
{
    ContentSet content;
    QStringList errors;
    if (!loadContent(fixtureDir(), &content, &errors))
        qFatal("fixture bank: %s", qPrintable(errors.join(QLatin1Char('\n'))));
    return content;
}

void writeGeneratedPictures(const ContentSet &content, const QString &imageDir)
{
    QDir().mkpath(imageDir);
    for (const QuestionSource &q : content.questions) {
        if (q.picture.isEmpty())
            continue;
        QFile f(QDir(imageDir).filePath(q.picture));
        if (f.open(QIODevice::WriteOnly))
            f.write("picture");
    }
}

int runQbank(const QStringList &args, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QBANK_PATH), args);
    if (!p.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
