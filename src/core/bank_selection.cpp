#include "bank_selection.h"

#include "bank.h"
#include "program_context.h"

namespace bank_selection {

MainWindowTabs tabsFor(const ProgramContext &ctx, const QString &bankCode)
{
    MainWindowTabs t;
    const BankInfo *bank = findBank(bankCode);
    const QString label = bank ? QString::fromUtf8(bank->label) : QString();
    if (bankCode == QLatin1String("WM")) {
        t.tabWidth = 300;
        t.firstTabCaption = ctx.settings.readOr(keys::KM4Title) + QStringLiteral(" （安全文明驾驶）");
    } else if (bankCode == QLatin1String("HF")) {
        t.firstTabCaption = QStringLiteral("恢复驾照");
    } else {
        t.firstTabCaption = QStringLiteral("科目一 （") + label + QStringLiteral("）");
        if (bankCode != QLatin1String("DEF")) {
            t.pagesVisible[0] = ctx.settings.read(keys::ChkKM2) != QLatin1String("0");
            t.pagesVisible[1] = ctx.settings.read(keys::ChkKM3) != QLatin1String("0");
            t.pagesVisible[2] = ctx.settings.read(keys::ChkXGZS) != QLatin1String("0");
        }
    }
    return t;
}

QString describe(ProgramContext &ctx, const QString &bankCode)
{
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return QString();
    const int general = countParts(ctx.db, bank->generalParts);
    const int special = bank->specialPart.isEmpty() ? 0 : countParts(ctx.db, {bank->specialPart});
    const int local = bank->usesLocal ? ctx.localQuestionCount : 0;
    return BankDescription(bankCode, general, special, local);
}

bool loadParts(ProgramContext &ctx, const QString &bankCode)
{
    ctx.bankPartFilter = BuildBankPartFilter(ctx.db, bankCode);
    return !ctx.bankPartFilter.isEmpty();
}

int ensureExerciseRows(ProgramContext &ctx, const QString &bankCode)
{
    if (ctx.db.count(QStringLiteral("SELECT COUNT(*) FROM Exercise WHERE UserName = ?"), {bankCode}) > 0)
        return 0;
    const QStringList &parts = ctx.bankPartFilter;
    QVariantList values{bankCode};
    for (const QString &p : parts)
        values << p;
    int created = 0;
    ctx.db.transaction([&] {
        QSqlQuery q = ctx.db.exec(QStringLiteral("INSERT INTO Exercise (TestId, part, UserName) SELECT TestId, Part, ? FROM TEST WHERE ")
                                      + inClause(QStringLiteral("Part"), parts.size()) + QStringLiteral(" ORDER BY ID"),
                                  values);
        created = q.numRowsAffected();
    });
    return created;
}

QString countVisit(ProgramContext &ctx, const QString &bankCode)
{
    ctx.db.exec(QStringLiteral("UPDATE Account SET Times = Times + 1 WHERE [UserName] = ?"), {bankCode});
    const QVariant times = ctx.db.scalar(QStringLiteral("SELECT Times FROM Account WHERE UserName = ?"), {bankCode});
    return times.isValid() ? times.toString() : QString();
}

} // namespace bank_selection
