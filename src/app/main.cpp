#include "database.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    Database db;
    QTextStream out(stdout);
    if (!db.open(QDir(folder).filePath(Database::FileName), Edition::Standard)) {
        out << db.lastError() << Qt::endl;
        return 1;
    }
    out << "题库 " << db.path() << ": " << db.count(QStringLiteral("SELECT COUNT(*) FROM TEST")) << " 题" << Qt::endl;
    return 0;
}
