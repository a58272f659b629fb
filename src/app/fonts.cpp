#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void installFontSubstitutions()
{
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    QFont::insertSubstitutions(QStringLiteral("宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("SimSun"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {sans});
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), {sans});
    const QStringList families = QFontDatabase::families();
    const QString arial = families.contains(QStringLiteral("Liberation Sans")) ? QStringLiteral("Liberation Sans")
                                                                                : QStringLiteral("DejaVu Sans");
    QFont::insertSubstitutions(QStringLiteral("Arial"), {arial, sans});
}

QFont pixelFont(const char *family, int pixelSize, bool bold)
{
    QFont f(QString::fromUtf8(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
