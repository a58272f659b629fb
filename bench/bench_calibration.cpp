// Calibration of the chance of passing. Simulated learners whose true memory follows another law
// than the model's (exponential forgetting, their own speed of learning and forgetting, each
// question its own ease, guessing on choice and true/false questions) practise through the
// program's own flows (practice run over the review queue or the unanswered questions, answers
// committed with their memory) for 30 days and sit simulated exams (exam session, hand-in).
// Before each exam the predicted chance of passing is noted; the table sets it against the
// observed pass rate, with the expected calibration error and the Brier score beside the
// baseline "pass when the average of the last ten exams reaches the pass line".
//
// Usage: bench_calibration [learners]   (default 60)
#include "bank.h"
#include "bank_builder.h"
#include "clock.h"
#include "database.h"
#include "exam_session.h"
#include "pass_probability.h"
#include "practice_records.h"
#include "practice_run.h"
#include "practice_sets.h"
#include "question_repository.h"
#include "scramble.h"
#include "score_history.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

const QString Bank = QStringLiteral("C1C2C3C4");
constexpr int PassLine = 90;
constexpr int Days = 30;

double uniform(QRandomGenerator &r, double lo, double hi)
{
    return lo + (hi - lo) * r.generateDouble();
}

// A question's true memory for one learner: exponential forgetting with half-life-like scale h.
struct TrueMemory
{
    double h = 0;         // days; recall = exp(-t / h)
    double last = 0;      // day of the last answer
    bool seen = false;
};

struct Learner
{
    double speed;         // how fast memories grow
    double prior;         // chance of knowing an unseen question already
    double load;          // answers per study day
    double diligence;     // chance of studying on a day
    double reviewShare;   // share of days spent on "智能复习" (else the unanswered questions)
};

struct Outcome
{
    double predicted;
    double baseline;
    bool passed;
};

class Simulation
{
public:
    Simulation(const QString &path, QRandomGenerator &random, const QHash<qint64, double> &ease)
        : m_random(random)
        , m_ease(ease)
    {
        m_db.open(path, Edition::Standard);
        m_parts = BuildBankPartFilter(m_db, Bank);
        QVariantList values{Bank};
        for (const QString &p : m_parts)
            values << p;
        m_db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, ? FROM TEST WHERE ")
                      + inClause(QStringLiteral("Part"), m_parts.size()) + QStringLiteral(" ORDER BY ID"),
                  values);
        m_questions = std::make_unique<QuestionRepository>(m_db, DefaultTextKey);
        m_learner = {uniform(random, 1.0, 6.0), uniform(random, 0.0, 0.6), uniform(random, 40, 300),
                     uniform(random, 0.5, 1.0), uniform(random, 0.0, 1.0)};
    }

    QVector<Outcome> run()
    {
        QVector<Outcome> outcomes;
        for (int day = 0; day < Days; ++day) {
            if (m_random.generateDouble() < m_learner.diligence)
                study(day);
            if (day >= 6 && day % 3 == 0)
                outcomes << exam(day);
        }
        return outcomes;
    }

private:
    double now() const { return m_start.msecsTo(m_clock.now()) / 86400000.0; }

    double guessChance(const QString &type) const
    {
        return type == QStringLiteral("判断题") ? 0.5 : type == QStringLiteral("选择题") ? 0.25 : 1.0 / 15;
    }

    // The true chance of a right answer now, and the memory after the answer.
    bool answer(qint64 id, const QString &type)
    {
        TrueMemory &m = m_memory[id];
        const double e = m_ease.value(id, 1.0);
        const double t = now();
        bool recalled;
        if (!m.seen)
            recalled = m_random.generateDouble() < m_learner.prior * std::min(1.0, e);
        else
            recalled = m_random.generateDouble() < std::exp(-(t - m.last) / m.h);
        const bool right = recalled || m_random.generateDouble() < guessChance(type);
        if (recalled && m.seen) {
            // Spaced recall grows the memory more than a crammed one.
            const double spacing = std::min(1.0, (t - m.last) / m.h);
            m.h *= 1.0 + m_learner.speed * e * (0.5 + 2.0 * spacing);
        } else if (recalled) {
            m.h = 2.0 * m_learner.speed * e;
        } else {
            // The answer shown is learned, weakly.
            m.h = 0.5 * m_learner.speed * e;
        }
        m.seen = true;
        m.last = t;
        return right;
    }

    void study(int day)
    {
        m_clock = ManualClock(m_start.addDays(day).addSecs(19 * 3600));
        const bool review = m_random.generateDouble() < m_learner.reviewShare;
        const QString tag = review ? QStringLiteral("ZhiNengFuXiPage") : QStringLiteral("StudyPage");
        PracticeRun run(m_db, *m_questions, m_clock, m_random);
        run.setMode(Bank, tag, nullptr, nullptr);
        const int answers = int(m_learner.load * uniform(m_random, 0.5, 1.5));
        PracticeSet query;
        if (review) {
            query = practice_sets::directModeSet(m_db, Bank, tag, m_clock.now());
        } else {
            query.mode = PracticeSet::Mode::UnansweredFirst;
            query.bankCode = Bank;
        }
        run.start(query, true);
        for (int i = 0, at = 1; i < answers && run.count() > 0; ++i, ++at) {
            if (at > run.count()) {
                // Through the set: the queue as it stands now.
                run.start(review ? practice_sets::directModeSet(m_db, Bank, tag, m_clock.now()) : query, true);
                at = 1;
            }
            run.moveTo(at);
            const Question q = run.question();
            const bool right = answer(run.currentTestId(), q.type);
            int option;
            if (q.type == QStringLiteral("判断题"))
                option = (q.key.trimmed() == QStringLiteral("正确")) == right ? 2 : 3;
            else
                option = (QStringLiteral("ABCD").indexOf(q.key.trimmed()) + (right ? 0 : 1 + int(m_random.bounded(3)))) % 4;
            run.clickOption(option);
            m_clock.advance(20000);
        }
    }

    Outcome exam(int day)
    {
        m_clock = ManualClock(m_start.addDays(day).addSecs(21 * 3600));
        Outcome o;
        o.predicted = pass_probability::compute(m_db, *findBank(Bank), m_parts, m_clock.now()).pass;
        const QList<int> scores = exam_records::scores(m_db, Bank);
        double average = 0;
        for (int s : scores)
            average += s;
        o.baseline = !scores.isEmpty() && int(average / scores.size()) >= PassLine ? 1.0 : 0.0;
        ExamSession session(m_db, *findBank(Bank), m_random);
        session.setClock(&m_clock);
        session.start(m_parts, DefaultTextKey, false);
        for (int n = 1; n <= session.questionCount(); ++n) {
            const ExamItem &it = session.item(n);
            const bool right = answer(it.testId.toLongLong(), it.testType);
            session.jumpTo(n);
            const QString key = exam_paper::displayKey(it.key);
            int letter;
            if (it.testType == JudgeQuestion)
                letter = (key == QStringLiteral("√")) == right ? 0 : 1;
            else
                letter = (QStringLiteral("ABCD").indexOf(key) + (right ? 0 : 1)) % 4;
            session.choose(letter);
            session.CommitAnswer(n);
            m_clock.advance(15000);
        }
        const int score = session.HandIn().value_or(0);
        o.passed = ExamSession::passes(score);
        return o;
    }

    QRandomGenerator &m_random;
    const QHash<qint64, double> &m_ease;
    Database m_db;
    QStringList m_parts;
    std::unique_ptr<QuestionRepository> m_questions;
    Learner m_learner{};
    const QDateTime m_start{QDate(2026, 3, 1), QTime(0, 0)};
    ManualClock m_clock;
    QHash<qint64, TrueMemory> m_memory;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int learners = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 60;
    QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/bench_calibration_XXXXXX")
                                                 : QDir::currentPath() + QStringLiteral("/bench_calibration_XXXXXX"));
    const QString pristine = dir.filePath(QStringLiteral("pristine.db"));
    QString error;
    if (!bank_builder::build(generateContent(1200), pristine, DefaultTextKey, &error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QRandomGenerator random(20261213);
    // Each question's ease, the same for every learner (some questions are simply harder).
    QHash<qint64, double> ease;
    for (qint64 id = 1; id <= 1200; ++id)
        ease.insert(id, std::exp(0.6 * (random.generateDouble() * 2 - 1)));
    QVector<Outcome> all;
    for (int l = 0; l < learners; ++l) {
        const QString path = dir.filePath(QStringLiteral("learner%1.db").arg(l));
        QFile::copy(pristine, path);
        Simulation s(path, random, ease);
        all += s.run();
        QFile::remove(path);
    }
    struct Bin
    {
        int n = 0;
        double predicted = 0, observed = 0;
    };
    Bin bins[10];
    double brier = 0, brierBaseline = 0;
    for (const Outcome &o : all) {
        Bin &b = bins[std::min(9, int(o.predicted * 10))];
        ++b.n;
        b.predicted += o.predicted;
        b.observed += o.passed;
        brier += std::pow(o.predicted - o.passed, 2);
        brierBaseline += std::pow(o.baseline - o.passed, 2);
    }
    double ece = 0;
    printf("%d learners, %d exams over %d days\n\n", learners, int(all.size()), Days);
    printf("predicted     exams  mean predicted  observed pass rate\n");
    for (int i = 0; i < 10; ++i) {
        const Bin &b = bins[i];
        if (b.n == 0) {
            printf("%.1f-%.1f  %8d\n", i / 10.0, (i + 1) / 10.0, 0);
            continue;
        }
        printf("%.1f-%.1f  %8d  %14.3f  %18.3f\n", i / 10.0, (i + 1) / 10.0, b.n, b.predicted / b.n, b.observed / b.n);
        ece += double(b.n) / all.size() * std::abs(b.predicted / b.n - b.observed / b.n);
    }
    printf("\nexpected calibration error: %.4f\n", ece);
    printf("Brier score: %.4f (baseline \"average of the last ten exams >= %d\": %.4f)\n", brier / all.size(), PassLine,
           brierBaseline / all.size());
    return 0;
}
