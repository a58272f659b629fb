// The practice window against the performance budget, on a generated bank of 5,000 questions:
// a move to the next question (query row, unscramble, fill the controls) and an answer with its
// commit (judge, show, record), beside the bare UPDATE of the same record.
#include "answer_buttons.h"
#include "bank.h"
#include "bank_builder.h"
#include "bank_selection.h"
#include "dialogs.h"
#include "fonts.h"
#include "function_panel.h"
#include "practice_sets.h"
#include "practice_window.h"
#include "program_context.h"
#include "scramble.h"
#include "services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString programFolder;

class SilentDialogs : public Dialogs
{
public:
    void message(QWidget *, const QString &, const QString &, Icon) override {}
    bool okCancel(QWidget *, const QString &, const QString &, Icon) override { return false; }
    QString inputBox(QWidget *, const QString &, const QString &, bool) override { return {}; }
};

class SilentSound : public SoundPlayer
{
public:
    void play(const QString &) override {}
    void stop() override {}
};

// A practice of the car bank, started and showing.
struct Practice
{
    Practice()
        : ctx(programFolder)
        , env{ctx, dialogs, services}
    {
        services.sound = std::make_unique<SilentSound>();
        ctx.db.open(ctx.path(Database::FileName), Edition::Standard);
        ctx.currentBankCode = QStringLiteral("C1C2C3C4");
        ctx.bankPartFilter = BuildBankPartFilter(ctx.db, ctx.currentBankCode);
        bank_selection::ensureExerciseRows(ctx, ctx.currentBankCode, ctx.bankPartFilter);
        window = std::make_unique<TFormReView>(env);
        window->startPractice(practice_sets::sequentialSet(ctx.currentBankCode, ctx.bankPartFilter), QStringLiteral("StudyPage"));
        window->show();
        window->tmrClickStartTimer();
    }
    ProgramContext ctx;
    SilentDialogs dialogs;
    Services services;
    WindowEnv env;
    std::unique_ptr<TFormReView> window;
};

void BM_MoveToNextQuestion(benchmark::State &state)
{
    Practice p;
    PracticeRun *run = p.window->run();
    for (auto _ : state) {
        if (run->recNo() >= run->count())
            run->moveTo(1);
        run->forward();
    }
    state.counters["questions"] = run->count();
}
BENCHMARK(BM_MoveToNextQuestion)->Unit(benchmark::kMillisecond);

void BM_AnswerWithCommit(benchmark::State &state)
{
    Practice p;
    PracticeRun *run = p.window->run();
    AnswerButtons *answers = p.window->pnlGongNeng->answers;
    int option = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (run->question().type != QStringLiteral("选择题"))
            run->forward();
        state.ResumeTiming();
        answers->btn[option++ % 4]->click();
    }
}
BENCHMARK(BM_AnswerWithCommit)->Unit(benchmark::kMillisecond);

// The bare statement that records an answer, in the same run.
void BM_BareAnswerUpdate(benchmark::State &state)
{
    Practice p;
    QSqlDatabase db = p.ctx.db.handle();
    const int testId = p.window->run()->currentTestId();
    int n = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE Exercise SET Answer = ?, Pass = ?, Done = -1 WHERE TestId = ? AND UserName = ?"));
        q.addBindValue(QString(QLatin1Char('A' + n++ % 4)));
        q.addBindValue(0);
        q.addBindValue(testId);
        q.addBindValue(QStringLiteral("C1C2C3C4"));
        q.exec();
    }
}
BENCHMARK(BM_BareAnswerUpdate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    installLook();
    // On the disk beside the build, so that a commit pays for the disk's sync.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench_practice_XXXXXX"));
    programFolder = dir.path();
    QDir(programFolder).mkpath(QStringLiteral("pictures"));
    QFile settings(dir.filePath(QStringLiteral("Config.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n");
    settings.close();
    QString error;
    if (!bank_builder::build(generateContent(5000), dir.filePath(QStringLiteral("msvbp71.dll")), DefaultTextKey, &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
