/*
 * Turns the two display settings of Config.ini into values and works out the scale factor to start
 * at. read() passes both stored strings through the parsers below, and factorFor() then caps a
 * chosen percentage at what the screen can hold, via largestPercent().
 */
#include "display_options.h"

#include "settings.h"
#include "settings_keys.h"

#include <QRegularExpression>

#include <algorithm>

namespace display_options {

int parsePercent(const QString &stored)
{
    // Up to four digits, with optional "%" and surrounding spaces. "150 %" gives 150; "1.5" or
    // "-100" does not match and gives 0.
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,4})\\s*%?\\s*$"));
    const QRegularExpressionMatch m = whole.match(stored);
    if (!m.hasMatch())
        return 0;
    const int percent = m.captured(1).toInt();
    return percent >= MinPercent && percent <= MaxPercent ? percent : 0;
}

Contrast parseContrast(const QString &stored)
{
    const QString v = stored.trimmed();
    if (v == QLatin1String("1"))
        return Contrast::BlackOnWhite;
    if (v == QLatin1String("2"))
        return Contrast::WhiteOnBlack;
    return Contrast::Normal;
}

Options read(const QString &settingsPath)
{
    const Settings file(settingsPath);
    auto value = [&](SettingKey k) {
        const QString v = file.read(k);
        return v == Settings::Failed ? QString() : v;
    };
    return {parsePercent(value(keys::JieMianSuoFang)), parseContrast(value(keys::GaoDuiBi))};
}

int largestPercent(QSize screenPixels)
{
    if (!screenPixels.isValid() || screenPixels.isEmpty())
        return MaxPercent;
    // For example, 1920×1080 pixels give 187 by width (integer division) and 180 by height. The
    // smaller one, 180, rounds down to 175, the largest step that still holds SmallestScreen.
    const int byWidth = screenPixels.width() * 100 / SmallestScreen.width();
    const int byHeight = screenPixels.height() * 100 / SmallestScreen.height();
    const int fits = std::min(byWidth, byHeight) / 25 * 25;
    return std::clamp(fits, MinPercent, MaxPercent);
}

double factorFor(int percent, QSize screenPixels)
{
    if (percent == 0)
        return 0;
    return std::min(percent, largestPercent(screenPixels)) / 100.0;
}

QByteArray factorText(double factor)
{
    return QByteArray::number(factor, 'g', 4);
}

} // namespace display_options
