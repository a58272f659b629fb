#include "bank.h"

#include "question_repository.h"

namespace {
QStringList parts(const char *prefix, int n)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << QString::fromUtf8(prefix) + QString::number(i);
    return list;
}
} // namespace

const QList<BankInfo> &allBanks()
{
    using K = BankInfo::Kind;
    static const QList<BankInfo> banks{
        {"C1C2C3C4", "C1 C2 C3 C4", parts("通用", 8), QString(), true, 100, 45, 1, 40, 60, 0,
         "ButtonC1C2C3C4", "C1 C2 C3 C4", 8, 16, 249, K::Subject1, true, "小型汽车（C1 C2 C3 C4）", 45},
        {"A1A3B1", "A1 A3 B1", parts("通用", 8), QStringLiteral("客车"), true, 100, 45, 1, 40, 60, 0,
         "ButtonA1A3B1", "A1 A3 B1", 128, 128, 249, K::Subject1, true, "客车（A1 A3 B1）", 45},
        {"A2B2", "A2 B2", parts("通用", 8), QStringLiteral("货车"), true, 100, 45, 1, 40, 60, 0,
         "ButtonA2B2", "A2 B2", 240, 240, 249, K::Subject1, true, "货车（A2 B2）", 45},
        {"DEF", "D E F", {QStringLiteral("摩托")}, QString(), false, 50, 45, 2, 20, 30, 0,
         "ButtonDEF", "D E F", 352, 352, 249, K::Subject1, false, "摩托车（D E F）", 30},
        {"HF", "恢复驾照", parts("通用", 3), QString(), false, 50, 30, 2, 20, 30, 0,
         "ButtonHF", "恢复驾照", 464, 464, 249, K::Restore, false, "", 30},
        {"WM", "", parts("文明", 8), QString(), false, 50, 45, 2, 17, 27, 6,
         "ButtonWM", "科目四", 576, 576, 300, K::Subject4, false, "", 45},
    };
    return banks;
}

bool BankInfo::isSubject4() const
{
    return kind == Kind::Subject4;
}

QString BankInfo::firstTabCaption(const QString &subject4Title) const
{
    switch (kind) {
    case Kind::Subject4:
        return subject4Title + QStringLiteral(" （安全文明驾驶）");
    case Kind::Restore:
        return QString::fromUtf8(label);
    case Kind::Subject1:
        break;
    }
    return QStringLiteral("科目一 （") + QString::fromUtf8(label) + QStringLiteral("）");
}

QString BankInfo::examCarType() const
{
    switch (kind) {
    case Kind::Restore:
        return QStringLiteral("恢复驾驶");
    case Kind::Subject4:
        return QStringLiteral("全部车型");
    case Kind::Subject1:
        break;
    }
    return QString();
}

QString BankInfo::examReason() const
{
    return kind == Kind::Restore ? QStringLiteral("恢复驾驶") : QStringLiteral("初次申请");
}

const BankInfo *findBank(const QString &code)
{
    for (const BankInfo &b : allBanks())
        if (code == QLatin1String(b.code))
            return &b;
    return nullptr;
}

QStringList BuildBankPartFilter(Database &db, const QString &bankCode)
{
    return QuestionRepository(db).enabledParts(bankCode);
}

QString BankDescription(const QString &bankCode, int general, int special, int local)
{
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return QString();
    QString licences = QString::fromUtf8(bank->licenceTypes);
    if (licences.isEmpty()) {
        // All car groups: the licence types of the banks that name their own.
        QStringList groups;
        for (const BankInfo &b : allBanks())
            if (b.otherSubjects)
                groups << QString::fromUtf8(b.licenceTypes);
        licences = groups.join(QStringLiteral("、"));
    }
    QString text = QStringLiteral("说明：当前题库适用驾照类型:") + licences + QStringLiteral(" 总题库数:")
        + QString::number(general + special + local) + QStringLiteral("题");
    if (bank->otherSubjects) {
        // The car groups count their questions by group.
        const QString part1 = general ? QStringLiteral("通用题库%1 ").arg(general) : QString();
        const QString part2 = special ? QStringLiteral("专用题库%1 ").arg(special) : QString();
        const QString part3 = local ? QStringLiteral("地方题库%1 ").arg(local) : QString();
        text += QStringLiteral("（") + part1 + part2 + part3 + QStringLiteral("）");
    }
    // Every exam passes at 90 points.
    const int passQuestions = 90 / bank->pointsPerQuestion;
    return text
        + QStringLiteral("。 考试题数:%1题 考试时间:%2分钟  每题%3分，至少答对%4题过关。")
              .arg(bank->examQuestions)
              .arg(bank->describedMinutes)
              .arg(bank->pointsPerQuestion)
              .arg(passQuestions);
}
