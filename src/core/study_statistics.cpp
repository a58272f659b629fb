#include "study_statistics.h"

#include "bank.h"
#include "memory_states.h"
#include "notebook.h"
#include "pass_probability.h"
#include "practice_records.h"
#include "score_history.h"
#include "settings_model.h"

#include <QDate>

namespace study_statistics {

QString ChooseStudyTip(int a, int p)
{
    QString progress;
    if (p > 80)
        progress = QStringLiteral("您还有%1% 还没有学呢，把剩下的一点学完吧。").arg(100 - p);
    else if (p > 50)
        progress = QStringLiteral("您还有将近%1% 没有学呢，先把没学的都学完吧。").arg(100 - p);
    else if (p > 0)
        progress = QStringLiteral("您还有一大半没有学呢，您把这%1% 没有学的都学会再模拟考试吧。").arg(100 - p);
    else
        progress = QStringLiteral("您刚刚开始学习，请开始您的学习吧。");
    QString score;
    if (a >= 95)
        score = QStringLiteral("您的成绩非常不错，继续保持！");
    else if (a >= 90)
        score = QStringLiteral("您的成绩不错，但是想100%过关，还需要记录努力噢，争取达到95分噢");
    else if (a >= 70)
        score = QStringLiteral("您的成绩一般，还需加强学习噢。加油吧！");
    else if (a > 0)
        score = QStringLiteral("您的成绩很差，基本相当于没学，这样肯定过不了关噢。还是把题目先学学吧。");
    else
        score = QStringLiteral("您还没有进行模拟考试。");
    return progress + score;
}

int passLine(const SettingsModel &settings)
{
    if (!settings.isSchoolModeStored())
        return 95;
    if (settings.text(keys::JiGeXianMode) == QLatin1String("rbZhengShiKaoShi"))
        return 90;
    bool ok = false;
    const int n = settings.text(keys::JiGeXian).trimmed().toInt(&ok);
    // The settings window stores 1–100 only; anything else counts as the formal line.
    return ok && n >= 1 && n <= 100 ? n : 90;
}

StudyFigures compute(Database &db, const SettingsModel &settings, const QString &bankCode)
{
    StudyFigures f;
    f.showSchool = !settings.isPersonalMode() && settings.flag(keys::ShowJiaXiaoInfo);
    f.notebookCount = Notebook(db, bankCode).count();
    const PracticeRecords records(db, bankCode);
    f.done = records.doneCount();
    f.total = records.rowCount();
    if (f.total != 0) {
        f.progress = static_cast<int>(static_cast<qint64>(f.done) * 100 / f.total);
        f.progressText = QString::number(f.progress) + QStringLiteral(" %");
    } else {
        f.progressText = QStringLiteral("0%");
    }
    int sum = 0;
    for (int score : ScoreHistory(db, bankCode).scores().mid(0, ScoreHistory::Slots)) {
        f.bars[++f.scoreCount] = score;
        sum += score;
    }
    f.average = f.scoreCount ? sum / f.scoreCount : 0;
    f.tipLines << QStringLiteral("您已学习题目数:%1,还有%2题没有学习。").arg(f.done).arg(f.total - f.done);
    if (f.total != 0)
        f.tipLines << ChooseStudyTip(f.average, f.progress);
    f.tipScrollBar = f.tipLines.size() >= 7;
    f.passLine = passLine(settings);
    return f;
}

void addMemoryFigures(StudyFigures &f, Database &db, const QString &bankCode, const QStringList &parts, const QDateTime &now)
{
    const MemoryStates::Counts counts = MemoryStates(db, bankCode).counts(now);
    f.dueCount = counts.due;
    f.wellLearned = counts.wellLearned;
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return;
    const pass_probability::Readiness r = pass_probability::compute(db, *bank, parts, now);
    f.passPercent = qRound(r.pass * 100);
    if (r.anyAnswer && !r.weakestChapter.isEmpty()) {
        f.weakestChapter = r.weakestChapter;
        f.tipLines << QStringLiteral("薄弱章节：") + r.weakestChapter;
        f.tipScrollBar = f.tipLines.size() >= 7;
    }
}

bool barValuesShown(int chartX, int chartY, int windowLeft, int windowTop, int screenHeight)
{
    const int x = chartX + windowLeft + 341;
    const int y = chartY + windowTop + 251;
    if (screenHeight >= 768)
        return x >= 827 && x <= 1401 && y >= 444 && y <= 690;
    return x >= 384 && x <= 951 && y >= 300 && y <= 490;
}

std::optional<bool> isNewerVersion(const QString &current, const QString &latest)
{
    auto asDate = [](QString v) {
        v.replace(QLatin1Char('.'), QLatin1Char('-'));
        return QDate::fromString(v.trimmed(), QStringLiteral("yyyy-M-d"));
    };
    const QDate c = asDate(current);
    const QDate l = asDate(latest);
    if (!c.isValid() || !l.isValid())
        return std::nullopt;
    return l > c;
}

} // namespace study_statistics
