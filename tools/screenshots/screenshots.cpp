// Renders the windows in typical states into PNG files, so that a developer can look at them:
//   screenshots PROGRAM_FOLDER OUT_DIR
// The program folder is copied first; the learner's own files are never touched.
#include "app_windows.h"
#include "dialogs.h"
#include "exam_panels.h"
#include "exam_screen.h"
#include "exam_window.h"
#include "fonts.h"
#include "gbk.h"
#include "login_help_window.h"
#include "main_window.h"
#include "answer_buttons.h"
#include "function_panel.h"
#include "practice_window.h"
#include "program_context.h"
#include "selection_panel.h"
#include "services.h"
#include "settings_window.h"

#include <QTabWidget>
#include "start_window.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class SilentDialogs : public Dialogs
{
public:
    void message(QWidget *, const QString &, const QString &, Icon) override {}
    bool okCancel(QWidget *, const QString &, const QString &, Icon) override { return false; }
    QString inputBox(QWidget *, const QString &, const QString &, bool) override { return {}; }
};

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

void snap(QWidget *w, const QString &file)
{
    QTest::qWait(300);
    w->grab().save(file);
}

struct Run
{
    Run(const QString &source, const QString &settings)
    {
        copyTree(source, dir.path());
        QFile::remove(dir.filePath(QStringLiteral("Config.ini")));
        QFile f(dir.filePath(QStringLiteral("Config.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(gbk::encode(settings));
        f.close();
        ctx = std::make_unique<ProgramContext>(dir.path());
        ctx->clock = &clock; // count-downs stand still until a picture needs them moved
        ctx->settings.writeSetting(QStringLiteral("BaseSet"), QStringLiteral("SWB"), QStringLiteral("1"));
        windows = std::make_unique<AppWindows>(*ctx, dialogs, services);
    }
    QTemporaryDir dir;
    ManualClock clock;
    SilentDialogs dialogs;
    Services services;
    std::unique_ptr<ProgramContext> ctx;
    std::unique_ptr<AppWindows> windows;
};

// An option that is not in the key.
int q_wrongOption(const QString &key)
{
    for (int i = 0; i < 4; ++i)
        if (!key.contains(QLatin1Char('A' + i)))
            return i;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    installChineseTranslation();
    installLook();
    if (argc < 3)
        return 2;
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    {
        Run run(source, QStringLiteral("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\nHelp=1\r\nTipSetBtn=1\r\n"));
        run.windows->createAll();
        run.windows->login->show();
        snap(run.windows->login, out + QStringLiteral("/start.png"));
        run.windows->loginHelp->show();
        snap(run.windows->loginHelp, out + QStringLiteral("/help.png"));
        run.windows->loginHelp->hide();
        run.windows->login->bankButton[0]->click();
        TFormMain *main = run.windows->main;
        int cls = 0;
        for (int score : {96, 88, 100, 72, 95})
            run.ctx->db.exec(QStringLiteral("INSERT INTO Score (Class, Score, Part) VALUES (?, ?, 'C1C2C3C4')"), {cls++, score});
        run.ctx->db.exec(QStringLiteral("UPDATE Exercise SET Done = -1 WHERE UserName = 'C1C2C3C4' AND TestId % 3 = 0"));
        main->refreshStatistics();
        snap(main, out + QStringLiteral("/main_personal.png"));
        main->btnZhangJieLianXi->click();
        main->pnlSelectTestItem->lstZhangJieClick(1);
        main->pnlSelectTestItem->lstZhangJieClick(3);
        snap(main, out + QStringLiteral("/main_chapters.png"));
        main->pgc1->setCurrentWidget(main->ts2);
        snap(main, out + QStringLiteral("/main_km2.png"));
        TfrmSet *set = run.windows->set;
        set->show();
        const char *tabs[] = {"settings_personal_base.png", "settings_personal_title.png", "settings_personal_keys.png"};
        for (int i = 0; i < 3; ++i) {
            set->pgcSet->setCurrentIndex(i);
            snap(set, out + QLatin1Char('/') + QLatin1String(tabs[i]));
        }
        set->hide();

        // The practice window: a true/false, a choice, a picture and a multiple-choice question,
        // and the explanation after a wrong answer.
        for (const char *key : {"TiShi", "ShowKey", "ShowRW", "Tip", "Voice", "AutoNext", "NoteBook"})
            run.ctx->settings.writeSetting(QStringLiteral("StudyPage"), QLatin1String(key), QStringLiteral("1"));
        run.ctx->settings.writeSetting(QStringLiteral("StudyPage"), QStringLiteral("TipMode"), QStringLiteral("rbJinCuo"));
        main->btnShunXuLianXi->click();
        TFormReView *practice = run.windows->review;
        practice->tmrClickStartTimer();
        PracticeRun *pr = practice->run();
        auto showFirst = [&](auto wanted) {
            for (int i = 1; i <= pr->count(); ++i) {
                pr->moveTo(i);
                if (wanted(pr->question()))
                    return;
            }
        };
        showFirst([](const Question &q) { return q.type == QStringLiteral("判断题") && q.picture.isEmpty(); });
        snap(practice, out + QStringLiteral("/practice_true_false.png"));
        showFirst([](const Question &q) { return q.type == QStringLiteral("选择题") && q.picture.isEmpty(); });
        snap(practice, out + QStringLiteral("/practice_choice.png"));
        practice->pnlGongNeng->answers->btn[q_wrongOption(pr->question().key)]->click();
        snap(practice, out + QStringLiteral("/practice_explanation.png"));
        showFirst([](const Question &q) { return !q.picture.isEmpty() && !q.picture.contains(QStringLiteral("dh")); });
        snap(practice, out + QStringLiteral("/practice_picture.png"));
        practice->close();
    }
    {
        Run run(source, QStringLiteral("[BaseSet]\r\nMode=JiaXiao\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\nHelp=1\r\nTipSetBtn=1\r\n"
                                       "[TitleFunc]\r\nShowJiaXiaoInfo=1\r\n"));
        run.windows->createAll();
        run.windows->login->show();
        run.windows->login->bankButton[5]->click();
        snap(run.windows->main, out + QStringLiteral("/main_school.png"));
        TfrmSet *set = run.windows->set;
        set->show();
        const char *tabs[] = {"settings_school_base.png", "settings_school_title.png", "settings_school_keys.png"};
        for (int i = 0; i < 3; ++i) {
            set->pgcSet->setCurrentIndex(i);
            snap(set, out + QLatin1Char('/') + QLatin1String(tabs[i]));
        }
        // Subject 4 holds the multiple-choice questions: two options chosen, not yet finished.
        run.windows->main->btnShunXuLianXi->click();
        TFormReView *practice = run.windows->review;
        practice->tmrClickStartTimer();
        PracticeRun *pr = practice->run();
        for (int i = 1; i <= pr->count() && pr->question().type != QStringLiteral("多选题"); ++i)
            pr->moveTo(i);
        practice->pnlGongNeng->answers->btn[0]->click();
        practice->pnlGongNeng->answers->btn[2]->click();
        snap(practice, out + QStringLiteral("/practice_multiple_choice.png"));
        practice->close();
    }
    {
        // The exam: notice page, the three kinds of question, the error tip, result and review.
        const QString settings = QStringLiteral(
            "[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n"
            "[BaseSetGeRen]\r\nXingMing=李明\r\nXingBie=男\r\nJiaZhaoLeiXing=C1\r\nJiaXiaoJianCheng=平安驾校\r\n"
            "[TitleFunc]\r\nTestMode=1\r\nXuanXiangLuanXu=1\r\n"
            "[ShortKey]\r\nFangAn=1\r\nA=97|1\r\nB=98|2\r\nC=99|3\r\nD=101|5\r\nDui=100|4\r\nCuo=102|6\r\n"
            "ShangTi=109|-\r\nXiaTi=107|+\r\nJiaoJuan=111|/\r\nDiYiTi=36|Home\r\nDi41Ti=106|*\r\nZuiHouTi=35|End\r\n"
            "WeiDa=110|.\r\nQueRenJiaoJuan=13|E\r\nQueRenKaiShi=13|E\r\n");
        for (int bank : {0, 5}) {
            Run run(source, settings);
            run.windows->createAll();
            run.windows->login->show();
            run.windows->login->bankButton[bank]->click();
            run.windows->main->btnMoNiKaoShi->click();
            TFormTest *exam = run.windows->test;
            if (bank == 0)
                snap(exam, out + QStringLiteral("/exam_notice.png"));
            exam->pnlTestNotice->btnEnter->click();
            ExamSession *session = exam->session();
            auto firstWithPicture = [&](int from, int to) {
                for (int n = from; n <= to; ++n)
                    if (!session->item(n).picture.isEmpty() && !session->item(n).picture.contains(QLatin1String("dh")))
                        return n;
                return from;
            };
            if (bank == 5) {
                session->jumpTo(45);
                snap(exam, out + QStringLiteral("/exam_multiple_choice.png"));
                continue;
            }
            session->jumpTo(firstWithPicture(1, 40));
            snap(exam, out + QStringLiteral("/exam_true_false.png"));
            session->jumpTo(firstWithPicture(41, 100));
            const int choice = session->current();
            snap(exam, out + QStringLiteral("/exam_choice.png"));
            // A wrong answer on the choice question: the error tip, its count-down at 5.
            const QString key = exam_paper::displayKey(session->item(choice).key);
            exam->pnlTestMain->answerButtons[key.startsWith(QLatin1Char('A')) ? 1 : 0]->click();
            exam->pnlTestMain->btnXiaTi->click();
            run.clock.advance(5000);
            exam->flow()->advance();
            snap(exam, out + QStringLiteral("/exam_error_tip.png"));
            exam->btnErrorJiXuKaoShiClick();
            // Ten more wrong answers: the fail prompt, below the question shown after the tip.
            for (int wrong = 0; wrong < 10; ++wrong) {
                const ExamItem &it = session->item(session->current());
                const QString right = exam_paper::displayKey(it.key);
                const bool firstIsRight = right.startsWith(QLatin1Char('A')) || right == QStringLiteral("√");
                exam->pnlTestMain->answerButtons[firstIsRight ? 1 : 0]->click();
                exam->pnlTestMain->btnXiaTi->click();
                exam->btnErrorJiXuKaoShiClick();
            }
            snap(exam, out + QStringLiteral("/exam_fail_prompt.png"));
            exam->pnlKaoShiQueRen->btnContinue->click();
            exam->pnlTestMain->btnJiaoJuan->click();
            exam->pnlKaoShiQueRen->btnSubmit->click();
            snap(exam, out + QStringLiteral("/exam_result.png"));
            exam->pnlXinXiTiShi->btnChaKanKaoTi->click();
            exam->flow()->jumpTo(choice);
            snap(exam, out + QStringLiteral("/exam_review.png"));
        }
    }
    return 0;
}
