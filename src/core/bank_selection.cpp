#include "bank_selection.h"

#include "bank.h"
#include "bank_visits.h"
#include "practice_records.h"
#include "program_context.h"
#include "question_repository.h"

namespace bank_selection {

BankChoice choose(ProgramContext &ctx, const QString &bankCode)
{
    BankChoice c;
    c.bankCode = bankCode;
    const BankInfo *bank = findBank(bankCode);
    if (!bank) {
        c.refusal = QStringLiteral("未知的题库“%1”。").arg(bankCode);
        return c;
    }
    c.parts = BuildBankPartFilter(ctx.db, bankCode);
    if (c.parts.isEmpty()) {
        c.refusal = QStringLiteral("题库“%1”中没有启用任何章节，无法进入。\n请用 qbank 检查题库文件 %2。")
                        .arg(QString::fromUtf8(bank->buttonCaption), ctx.databasePath);
        return c;
    }
    c.tabs = tabsFor(ctx, bankCode);
    c.description = describe(ctx, bankCode);
    // The records and the visit are one change: a failed visit count leaves no records behind.
    ctx.db.transaction([&] {
        PracticeRecords(ctx.db, bankCode).createRowsOnce(c.parts);
        c.studyTimes = countVisit(ctx, bankCode);
    });
    ctx.currentBankCode = bankCode;
    ctx.bankPartFilter = c.parts;
    return c;
}

MainWindowTabs tabsFor(const ProgramContext &ctx, const QString &bankCode)
{
    MainWindowTabs t;
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return t;
    t.tabWidth = bank->tabWidth;
    t.firstTabCaption = bank->firstTabCaption(ctx.settings.text(keys::KM4Title));
    if (bank->otherSubjects) {
        t.pagesVisible[0] = ctx.settings.flag(keys::ChkKM2);
        t.pagesVisible[1] = ctx.settings.flag(keys::ChkKM3);
        t.pagesVisible[2] = ctx.settings.flag(keys::ChkXGZS);
    }
    return t;
}

QString describe(ProgramContext &ctx, const QString &bankCode)
{
    const BankInfo *bank = findBank(bankCode);
    if (!bank)
        return QString();
    const QuestionRepository questions(ctx.db);
    const int general = questions.countInParts(bank->generalParts);
    const int special = bank->specialPart.isEmpty() ? 0 : questions.countInParts({bank->specialPart});
    const int local = bank->usesLocal ? ctx.localQuestionCount : 0;
    return BankDescription(bankCode, general, special, local);
}

int ensureExerciseRows(ProgramContext &ctx, const QString &bankCode, const QStringList &parts)
{
    int created = 0;
    ctx.db.transaction([&] { created = PracticeRecords(ctx.db, bankCode).createRowsOnce(parts); });
    return created;
}

QString countVisit(ProgramContext &ctx, const QString &bankCode)
{
    return BankVisits(ctx.db, bankCode).count();
}

} // namespace bank_selection
