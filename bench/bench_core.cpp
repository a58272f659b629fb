// Measurements of the core against the performance budget.
#include "bank_builder.h"
#include "gbk.h"
#include "scramble.h"
#include "settings.h"
#include "text_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString sampleQuestion = QStringLiteral(
    "驾驶机动车在高速公路上发生故障，需要停车排除故障时，警告标志应当设置在故障车来车方向多少米以外？"
    "#A.50米#B.100米#C.150米#D.200米");

void BM_UnscrambleText(benchmark::State &state)
{
    const QByteArray stored = ScrambleText(gbk::encode(sampleQuestion), DefaultTextKey, 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(UnscrambleText(stored, DefaultTextKey));
    state.SetBytesProcessed(state.iterations() * stored.size());
}
BENCHMARK(BM_UnscrambleText);

void BM_UnscrambleToText(benchmark::State &state)
{
    const QString stored = QString::fromLatin1(ScrambleText(gbk::encode(sampleQuestion), DefaultTextKey, 0x5A));
    for (auto _ : state)
        benchmark::DoNotOptimize(unscrambleToText(stored, DefaultTextKey));
}
BENCHMARK(BM_UnscrambleToText);

QString settingsFile(QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    QString error;
    bank_builder::writeConfigIni(QStringLiteral(DRAVENKO_CONTENT_DIR "/Config.ini.in"), path, &error);
    return path;
}

void BM_SettingsRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const Settings s(settingsFile(dir));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.readSetting(QStringLiteral("ZhuanXiangPage"), QStringLiteral("ZhuJieFont")));
}
BENCHMARK(BM_SettingsRead);

void BM_SettingsWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    const Settings s(settingsFile(dir));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.writeSettingNumber(QStringLiteral("StudyPage"), QStringLiteral("C1C2C3C4Process"), ++i));
}
BENCHMARK(BM_SettingsWrite);

void BM_ShuffleAndRemap(benchmark::State &state)
{
    for (auto _ : state) {
        const QString order = RandomOptionOrder();
        benchmark::DoNotOptimize(ShuffleOptions(sampleQuestion, order));
        benchmark::DoNotOptimize(RemapKey(QStringLiteral("ACD"), order));
    }
}
BENCHMARK(BM_ShuffleAndRemap);

void BM_BuildBank5000(benchmark::State &state)
{
    const ContentSet content = generateContent(5000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("msvbp71.dll"));
    for (auto _ : state) {
        QString error;
        if (!bank_builder::build(content, path, DefaultTextKey, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_BuildBank5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
