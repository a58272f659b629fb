// Reading aloud in the practice window: the "朗读" switch with and without a speech service,
// what is handed to the speech service as the learner goes, and the reading keys.
#include "answer_buttons.h"
#include "exam_fixture.h"
#include "exam_keys.h"
#include "exam_screen.h"
#include "spoken_text.h"
#include "function_panel.h"
#include "main_window.h"
#include "practice_window.h"
#include "read_aloud_settings.h"
#include "read_aloud_switch.h"
#include "settings_window.h"
#include "key_scheme_page.h"
#include "settings_keys.h"
#include "start_window.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

const QString personal = QStringLiteral("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n"
                                        "[ShortKey]\r\nFangAn=1\r\n");

// The car bank chosen and sequential practice opened and started on its first question.
struct ReadingRun : ProgramRun
{
    explicit ReadingRun(const QString &settings = personal)
        : ProgramRun(settings)
    {
    }
    TFormReView *open()
    {
        if (!windows->login && !start())
            qFatal("the program did not start");
        windows->login->show();
        windows->login->bankButton[0]->click();
        windows->main->btnShunXuLianXi->click();
        TFormReView *w = windows->review;
        w->tmrClickStartTimer();
        return w;
    }
};

// A keypad key released in the window, as the learner presses it.
void keypad(QWidget *w, Qt::Key key)
{
    QTest::keyRelease(w, key, Qt::KeypadModifier);
}

using Availability = Speaker::Availability;

} // namespace

Q_DECLARE_METATYPE(Speaker::Availability)

class TestReadAloudWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void switchFollowsTheService_data();
    void switchFollowsTheService();
    void readsWhatIsShownAndStopsOnMoving();
    void keysOfTheScheme();
    void speedAndVolumeSettings_data();
    void speedAndVolumeSettings();
    void examReadsTheShownQuestion();
};

void TestReadAloudWindow::switchFollowsTheService_data()
{
    QTest::addColumn<Availability>("state");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("stored");     // the switch was on when the learner last used it
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("tooltip"); // its start
    const QString none = QStringLiteral("没有找到语音朗读服务（speech-dispatcher），无法朗读");
    QTest::newRow("no service") << Availability::Unavailable << none << true << false << false << none;
    QTest::newRow("still asking") << Availability::Checking << QString() << true << false << false
                                  << QStringLiteral("正在连接语音朗读服务");
    QTest::newRow("service, switch was on") << Availability::Available << QString() << true << true << true
                                            << QStringLiteral("显示题目时读出题目和选项");
    QTest::newRow("service, switch was off") << Availability::Available << QString() << false << true << false
                                             << QStringLiteral("显示题目时读出题目和选项");
}

void TestReadAloudWindow::switchFollowsTheService()
{
    QFETCH(Availability, state);
    QFETCH(QString, reason);
    QFETCH(bool, stored);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(QString, tooltip);
    ReadingRun run(personal + (stored ? QStringLiteral("[LangDu]\r\nKaiQi=1\r\n") : QString()));
    run.speaker().state = state;
    run.speaker().reason = reason;
    TFormReView *w = run.open();
    QPushButton *button = w->findChild<QPushButton *>(QStringLiteral("btnLangDu"));
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QVERIFY(run.speaker().prepared > 0);
    QCOMPARE(button->accessibleName(), QStringLiteral("朗读"));
    QVERIFY(button->isCheckable());
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(button->isChecked(), checked);
    QVERIFY2(button->toolTip().startsWith(tooltip), qPrintable(button->toolTip()));
    QCOMPARE(run.speaker().said.isEmpty(), !checked);   // the shown question is read only when on
    // Without a service the key does not turn it on, and the stored choice is kept for later.
    keypad(w->pnlGongNeng->Button2, Qt::Key_7);
    if (!enabled) {
        QVERIFY(!button->isChecked());
        QVERIFY(run.speaker().said.isEmpty());
        QCOMPARE(run.ctx->settings.flag(keys::LangDuKaiQi), stored);
        // The service answers late: the switch comes alive as it was left.
        run.speaker().answer(Availability::Available);
        QVERIFY(button->isEnabled());
        QCOMPARE(button->isChecked(), stored);
    } else {
        QCOMPARE(button->isChecked(), !checked);
        QCOMPARE(run.ctx->settings.flag(keys::LangDuKaiQi), !checked);
    }
    w->close();
}

void TestReadAloudWindow::readsWhatIsShownAndStopsOnMoving()
{
    ReadingRun run(personal + QStringLiteral("[LangDu]\r\nKaiQi=1\r\nSuDu=-3\r\nYinLiang=60\r\n"));
    RecordingSpeaker &speaker = run.speaker();
    TFormReView *w = run.open();
    PracticeFunctionPanel *p = w->pnlGongNeng;
    QCOMPARE(speaker.said, QStringList{QStringLiteral("判断题。驾驶机动车应当随车携带行驶证。正确；错误。")});
    QCOMPARE(speaker.rate, -3);
    QCOMPARE(speaker.volume, 60);

    // Moving on silences the question and reads the next one, once, however often it is drawn.
    const int stopsBefore = speaker.stops;
    p->Button2->click();
    QVERIFY(speaker.stops > stopsBefore);
    QCOMPARE(speaker.said.size(), 2);
    QCOMPARE(speaker.said.last(), QStringLiteral("判断题。实习期为六个月。正确；错误。"));
    p->chkDuiCuo->click();   // an option redraws the window
    QCOMPARE(speaker.said.size(), 2);

    // A wrong answer: the result with the right answer.
    p->answers->btn[2]->click();   // "正确"; the key is "错误"
    QCOMPARE(speaker.said.last(), QStringLiteral("回答错误，正确答案是错误"));
    p->Button2->click();
    QCOMPARE(speaker.said.last(), QStringLiteral("选择题。实习期是多长时间？A，六个月；B，十二个月；C，十八个月；D，二十四个月。"));
    p->answers->btn[1]->click();
    QCOMPARE(speaker.said.last(), QStringLiteral("回答正确"));

    // Back to an answered question: the question is read, not its old result.
    p->Button1->click();
    QCOMPARE(speaker.said.last(), QStringLiteral("判断题。实习期为六个月。正确；错误。"));

    // Switched off: reading stops, and moving on reads nothing.
    const int saidBefore = speaker.said.size();
    w->reading->button->click();
    QVERIFY(!w->reading->button->isChecked());
    QVERIFY(speaker.stops > stopsBefore);
    p->Button2->click();
    QCOMPARE(speaker.said.size(), saidBefore);
    // On again: the shown question at once.
    w->reading->button->click();
    QCOMPARE(speaker.said.last(), QStringLiteral("选择题。实习期是多长时间？A，六个月；B，十二个月；C，十八个月；D，二十四个月。"));

    // Closing the window silences it.
    const int stopsAtClose = speaker.stops;
    w->close();
    QVERIFY(speaker.stops > stopsAtClose);
}

void TestReadAloudWindow::keysOfTheScheme()
{
    // Scheme 1: keypad 7 the switch, 8 the question again, 9 the explanation (also while off).
    ReadingRun run;
    RecordingSpeaker &speaker = run.speaker();
    TFormReView *w = run.open();
    QWidget *focus = w->pnlGongNeng->Button2;
    QVERIFY(speaker.said.isEmpty());
    keypad(focus, Qt::Key_8);
    QCOMPARE(speaker.said, QStringList{QStringLiteral("判断题。驾驶机动车应当随车携带行驶证。正确；错误。")});
    keypad(focus, Qt::Key_9);
    QCOMPARE(speaker.said.last(), QStringLiteral("题解：行驶证应随车携带。"));
    keypad(focus, Qt::Key_3);   // "C" of a choice question: on a true/false one nothing happens, nothing is read
    QCOMPARE(speaker.said.size(), 2);
    keypad(focus, Qt::Key_7);
    QVERIFY(w->reading->button->isChecked());
    QCOMPARE(speaker.said.last(), QStringLiteral("判断题。驾驶机动车应当随车携带行驶证。正确；错误。"));
    QCOMPARE(run.ctx->settings.flag(keys::LangDuKaiQi), true);
    // The tooltip names the keys.
    QVERIFY2(w->reading->button->toolTip().contains(QStringLiteral("小键盘7")), qPrintable(w->reading->button->toolTip()));
    // The answer keys still answer: keypad 4 is "正确" in scheme 1.
    keypad(focus, Qt::Key_4);
    QCOMPARE(speaker.said.last(), QStringLiteral("回答正确"));
    w->close();
}

void TestReadAloudWindow::speedAndVolumeSettings_data()
{
    QTest::addColumn<QString>("stored");   // the [LangDu] lines
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("speedText");
    QTest::newRow("fresh") << QString() << 0 << 100 << "正常";
    QTest::newRow("slower, quieter") << "SuDu=-3\r\nYinLiang=40\r\n" << -3 << 40 << "慢3";
    QTest::newRow("out of range") << "SuDu=25\r\nYinLiang=-5\r\n" << 10 << 0 << "快10";
    QTest::newRow("unreadable") << "SuDu=abc\r\nYinLiang=\r\n" << 0 << 100 << "正常";
}

void TestReadAloudWindow::speedAndVolumeSettings()
{
    QFETCH(QString, stored);
    QFETCH(int, speed);
    QFETCH(int, volume);
    QFETCH(QString, speedText);
    ReadingRun run(personal + QStringLiteral("[LangDu]\r\nKaiQi=1\r\n") + stored);
    QVERIFY(run.start());
    ReadAloudSettings *page = run.windows->set->tsShortKeySet->readAloud;
    QCOMPARE(page->trckbrLangDuSuDu->value(), speed);
    QCOMPARE(page->trckbrLangDuYinLiang->value(), volume);
    QCOMPARE(page->lblLangDuSuDu->text(), speedText);
    QCOMPARE(page->trckbrLangDuSuDu->accessibleName(), QStringLiteral("朗读语速"));
    // A change is stored at once and used for the next text read.
    page->trckbrLangDuSuDu->setValue(-7);
    page->trckbrLangDuYinLiang->setValue(55);
    QCOMPARE(storedText(run.ctx->settings, QStringLiteral("LangDu"), QStringLiteral("SuDu")), QStringLiteral("-7"));
    QCOMPARE(storedText(run.ctx->settings, QStringLiteral("LangDu"), QStringLiteral("YinLiang")), QStringLiteral("55"));
    QCOMPARE(page->lblLangDuYinLiang->text(), QStringLiteral("55%"));
    TFormReView *w = run.open();
    QCOMPARE(run.speaker().said.size(), 1);
    QCOMPARE(run.speaker().rate, -7);
    QCOMPARE(run.speaker().volume, 55);
    w->close();
}

void TestReadAloudWindow::examReadsTheShownQuestion()
{
    ExamRun run(examSettings(QStringLiteral("1"), QStringLiteral("GeRen"), {}, scheme1Keys,
                             QStringLiteral("LangDu=103|7\r\nChongDu=104|8\r\n[LangDu]\r\nKaiQi=1\r\n")));
    RecordingSpeaker &speaker = run.speaker();
    TFormTest *exam = run.exam();
    QVERIFY(speaker.prepared > 0);
    QVERIFY(speaker.said.isEmpty());   // the notice page reads nothing
    exam->btnEnterClick();
    QVERIFY(run.session().isStarted());
    QPushButton *button = exam->findChild<QPushButton *>(QStringLiteral("btnLangDu"));
    QVERIFY(button && button->isVisible() && button->isChecked());
    QCOMPARE(button->accessibleName(), QStringLiteral("朗读"));
    const QString first = spoken_text::examQuestion(run.session().item(1), 1);
    QVERIFY2(first.startsWith(QStringLiteral("第一题。")), qPrintable(first));
    QCOMPARE(speaker.said, QStringList{first});

    // The next question: the one before is silenced, the new one read with its number.
    const int stops = speaker.stops;
    exam->pnlTestMain->btnXiaTi->click();
    QVERIFY(speaker.stops > stops);
    QCOMPARE(speaker.said.last(), spoken_text::examQuestion(run.session().item(2), 2));

    // The reading keys arrive as the exam's keys do: the repeat, then the switch.
    exam->WMHotKey({exam_keys::ReadingRepeatId});
    QCOMPARE(speaker.said.size(), 3);
    QCOMPARE(speaker.said.last(), spoken_text::examQuestion(run.session().item(2), 2));
    exam->WMHotKey({exam_keys::ReadingToggleId});
    QVERIFY(!button->isChecked());
    exam->pnlTestMain->btnXiaTi->click();
    QCOMPARE(speaker.said.size(), 3);

    const int stopsAtClose = speaker.stops;
    exam->close();
    QVERIFY(speaker.stops > stopsAtClose);
}

QTEST_MAIN(TestReadAloudWindow)
#include "test_read_aloud_window.moc"
