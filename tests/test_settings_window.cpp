// The settings window: base settings and the school and learner panels, titles and functions,
// keyboard schemes, and what they do to the other windows.
#include "admin_password.h"
#include "base_settings_page.h"
#include "key_scheme_page.h"
#include "main_window.h"
#include "study_groups.h"
#include "settings_forms.h"
#include "settings_window.h"
#include "start_window.h"
#include "text_helpers.h"
#include "title_func_page.h"
#include "fonts.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include "keyboard_schemes.h"

#include <QTimer>
#include <QtTest>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString school = QStringLiteral("[BaseSet]\r\nMode=JiaXiao\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n");
const QString personal = QStringLiteral("[BaseSet]\r\nMode=GeRen\r\nPassWord=TnVsbA==\r\n[System]\r\nArea=11\r\n");

// Answers the picture dialog with a chosen file.
class PickingDialogs : public RecordingDialogs
{
public:
    QString openFile(QWidget *, const QString &, const QString &, const QString &current) override
    {
        return picked.isNull() ? current : picked;
    }
    QString picked;
};

// For the duration of a scope, file permissions bind this process even when it runs as root.
class PermissionsBind
{
public:
    PermissionsBind() { set(false); }
    ~PermissionsBind() { set(true); }

private:
    static void set(bool overrideOn)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2] = {};
        if (syscall(SYS_capget, &header, caps) != 0)
            return;
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            const quint32 bit = 1u << (cap % 32);
            if (overrideOn)
                caps[cap / 32].effective |= caps[cap / 32].permitted & bit;
            else
                caps[cap / 32].effective &= ~bit;
        }
        syscall(SYS_capset, &header, caps);
    }
};

struct SettingsRun : ProgramRun
{
    explicit SettingsRun(const QString &settings) : ProgramRun(settings)
    {
        windows = std::make_unique<AppWindows>(*ctx, picker, services);
    }
    bool open()
    {
        if (!start())
            return false;
        windows->login->show();
        windows->set->show();
        return true;
    }
    TfrmSet *settingsWindow() { return windows->set; }
    BaseSettingsPage *base() { return windows->set->tsSystemSet; }
    TitleFuncPage *title() { return windows->set->tsTitleFunc; }
    KeySchemePage *keys() { return windows->set->tsShortKeySet; }
    QString stored(const char *section, const char *key) { return storedText(ctx->settings, QLatin1String(section), QLatin1String(key)); }
    const QList<RecordingDialogs::Asked> &messages() { return picker.messages; }
    PickingDialogs picker;
};

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modesLoadTheirPanels();
    void startShowsTheLoadedSettingsWithoutTheWindow_data();
    void startShowsTheLoadedSettingsWithoutTheWindow();
    void passLine();
    void badStoredPassLineAtStart_data();
    void badStoredPassLineAtStart();
    void personalModeStoresItsPassLine();
    void modulesAndTheirRefusal();
    void displayChoiceActsAtOnce();
    void titleAndTextBar();
    void fixedAndCustomSchemes();
    void schemeWithAClashIsRefused();
    void keyCapture_data();
    void keyCapture();
    void introductionRoundTrip();
    void pictureCopiedIntoProgramFolder();
    void pictureSaveTouchesNoProgramFile_data();
    void pictureSaveTouchesNoProgramFile();
    void passwordCases();
    void saveOrderAndLocalQuestions();
    void readOnlySettingsFile();
    void examModeActsOnTheOpenExam();
    void operableControlsHaveNames();
    void scrollingTextShowsItsStart();
    void examModeNoteShowsEveryLine_data();
    void examModeNoteShowsEveryLine();
    void mainBesideAndNoticeWarning_data();
    void mainBesideAndNoticeWarning();
};

void TestSettingsWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSettingsWindow::modesLoadTheirPanels()
{
    SettingsRun run(school);
    run.set(QStringLiteral("BaseSet"), QStringLiteral("ExitNeedPS"), QStringLiteral("1"));
    QVERIFY(run.open());
    BaseSettingsPage *base = run.base();
    QVERIFY(base->rbJiaXiao->isChecked());
    QVERIFY(base->pnlJiaXiaoMoShi->isVisible());
    QVERIFY(!base->pnlGeRenMoShi->isVisible());
    QVERIFY(base->chkSetAutoStart->isEnabled() && base->chkSetAutoStart->isChecked());
    // One line per point, each starting at the margin.
    QCOMPARE(base->lblMoShi->text().split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("驾校模式：更便于驾校培训使用"), QStringLiteral("1.完全定制的驾校信息，便于驾校良好形象的树立与推广"),
                          QStringLiteral("2.更多人性化设计为驾校培训带来极大方便")}));
    // An unsaved edit is dropped by switching the mode; the stored mode changes at once.
    base->edtGeRenName->setText(QStringLiteral("未保存"));
    base->rbGeRen->click();
    QCOMPARE(run.stored("BaseSet", "Mode"), QStringLiteral("GeRen"));
    QVERIFY(base->pnlGeRenMoShi->isVisible());
    QCOMPARE(base->edtGeRenName->text(), QStringLiteral("学员"));
    QVERIFY(!base->chkSetAutoStart->isEnabled() && !base->chkSetAutoStart->isChecked());
    QVERIFY(!base->btnSaveBaseSet->isEnabled());
    // A mode that is neither of the two counts as school mode here.
    run.ctx->settings.write(keys::Mode, QString());
    run.settingsWindow()->LoadSettingsForMode(QStringLiteral("ChuShiHua"));
    QVERIFY(base->rbJiaXiao->isChecked());
}

void TestSettingsWindow::passLine()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    QLineEdit *box = run.title()->edtJiGeXian;
    box->clear();
    QTest::keyClicks(box, QStringLiteral("100"));
    QCOMPARE(run.stored("TitleFunc", "JiGeXian"), QStringLiteral("100"));
    QVERIFY(run.messages().isEmpty());
    QTest::keyClicks(box, QStringLiteral("0"));
    QCOMPARE(run.stored("TitleFunc", "JiGeXian"), QStringLiteral("100"));
    QCOMPARE(run.messages().last().caption, QStringLiteral("错误"));
    QCOMPARE(run.messages().last().text, QStringLiteral("输入的及格线数值错误！\r\n请输入大于0并且小于等于100的数字"));
    const int before = run.messages().size();
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(run.messages().size(), before + 1);
    QCOMPARE(run.messages().last().text, QStringLiteral("只能输入数字！"));
    QVERIFY(!box->text().contains(QLatin1Char('x')));
    run.title()->rbYuKao->click();
    QCOMPARE(run.stored("TitleFunc", "JiGeXianMode"), QStringLiteral("rbYuKao"));
}

void TestSettingsWindow::badStoredPassLineAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("negative") << "-5" << "90";
    QTest::newRow("above 100") << "150" << "90";
    QTest::newRow("zero") << "0" << "90";
    QTest::newRow("not a number") << "abc" << "90";
    QTest::newRow("valid") << "75" << "75";
}

void TestSettingsWindow::badStoredPassLineAtStart()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    SettingsRun run(school);
    run.set(QStringLiteral("TitleFunc"), QStringLiteral("JiGeXianMode"), QStringLiteral("rbYuKao"))
        .set(QStringLiteral("TitleFunc"), QStringLiteral("JiGeXian"), stored);
    QVERIFY(run.start()); // the settings window is made and loaded, never opened
    QVERIFY(run.messages().isEmpty());
    QCOMPARE(run.title()->edtJiGeXian->text(), shown);
    run.windows->set->show(); // showing the tabs again asks nothing either
    run.windows->set->LoadSettingsForMode(QStringLiteral("ChuShiHua"));
    QVERIFY(run.messages().isEmpty());
    QCOMPARE(run.title()->edtJiGeXian->text(), shown);
}

void TestSettingsWindow::personalModeStoresItsPassLine()
{
    SettingsRun run(personal);
    run.set(QStringLiteral("TitleFunc"), QStringLiteral("JiGeXian"), QStringLiteral("70"));
    QVERIFY(run.open());
    QCOMPARE(run.title()->edtJiGeXian->text(), QStringLiteral("95"));
    QVERIFY(!run.title()->edtJiGeXian->isEnabled());
    QCOMPARE(run.stored("TitleFunc", "JiGeXian"), QStringLiteral("95"));
}

void TestSettingsWindow::modulesAndTheirRefusal()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    run.windows->login->bankButton[0]->click();
    TFormMain *main = run.windows->main;
    auto &boxes = run.title()->moduleBoxes;
    for (int i = 0; i < 5; ++i)
        boxes[i]->click();
    QVERIFY(run.messages().isEmpty());
    QVERIFY(!main->btnZhangJieLianXi->isVisible());
    QVERIFY(main->btnQiangHuaLianXi->isVisible());
    QCOMPARE(main->btnQiangHuaLianXi->x(), (*ArrangeModeButtons({false, false, false, false, false, true}))[5]);
    boxes[5]->click(); // the last one
    QVERIFY(boxes[5]->isChecked());
    QCOMPARE(run.messages().last().text, QStringLiteral("至少要选择一个模块！"));
    QVERIFY(main->btnQiangHuaLianXi->isVisible());
}

void TestSettingsWindow::displayChoiceActsAtOnce()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    run.windows->login->bankButton[0]->click();
    TFormMain *main = run.windows->main;
    QVERIFY(main->grpXueXiTongJiXinXi->isVisible());
    run.title()->chkXianShiJiaXiaoPic->click();
    QCOMPARE(run.stored("TitleFunc", "ShowJiaXiaoInfo"), QStringLiteral("1"));
    QVERIFY(!run.title()->chkXianShiXueXiTongJiXinXi->isChecked());
    QVERIFY(!run.title()->edtJiGeXian->isEnabled());
    QVERIFY(main->grpJiaXiaoMoShi->isVisible());
    QVERIFY(!main->grpXueXiTongJiXinXi->isVisible());
}

void TestSettingsWindow::titleAndTextBar()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    TFormLogin *login = run.windows->login;
    run.title()->edtSoftTitle->setText(QStringLiteral("平安驾校"));
    QCOMPARE(login->lblSoftTitle->text(), QStringLiteral("平安驾校"));
    QCOMPARE(run.windows->main->lblSoftTitle->text(), QStringLiteral("平安驾校"));
    QCOMPARE(login->lblSoftTitle->x(), (login->width() - login->lblSoftTitle->width()) / 2);
    run.title()->edtSoftTitle->setText(QString(60, QChar(0x9A7E)));
    QCOMPARE(run.messages().last().text, QStringLiteral("字数超出了显示范围，请缩减字数！"));

    run.title()->chkSetJZSM->click();
    QVERIFY(!login->btnLoginHelp->isVisible());
    QCOMPARE(run.stored("TitleFunc", "HideHelpBtn"), QStringLiteral("1"));
    run.title()->chkSetText->click();
    QVERIFY(!run.title()->chkSetJZSM->isChecked() && !run.title()->chkSetJZSM->isEnabled());
    QVERIFY(login->btnLoginHelp->isVisible() && login->btnSet->isVisible());
    QVERIFY(login->pnlButtonText->isVisible());
    QCOMPARE(login->grpSet->children().last(), static_cast<QObject *>(login->pnlButtonText));
    const QList<QPair<int, int>> speeds{{50, 1}, {1, 50}, {25, 26}};
    for (const auto &[position, interval] : speeds) {
        run.title()->trckbrScrollText->setValue(position);
        QVERIFY(login->tmrScrollButtonText->isActive());
        QCOMPARE(login->tmrScrollButtonText->interval(), interval);
    }
    run.title()->trckbrScrollText->setValue(0);
    QVERIFY(!login->tmrScrollButtonText->isActive());
    QCOMPARE(login->lblButtonText->x(), 0);
}

void TestSettingsWindow::fixedAndCustomSchemes()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    KeySchemePage *keys = run.keys();
    keys->tsShortKeySetShow();
    keys->rbFangAn[1]->click();
    QCOMPARE(keys->keypadLabels[3]->text(), QStringLiteral("A")); // keypad 7 in scheme 2
    keys->btnSaveShortKey->click();
    QCOMPARE(run.stored("ShortKey", "FangAn"), QStringLiteral("2"));
    QCOMPARE(run.stored("ShortKey", "A"), QStringLiteral("103|1"));
    QCOMPARE(run.stored("ShortKey", "JiaoJuan"), QStringLiteral("96|/"));
    QCOMPARE(run.messages().last().text, QStringLiteral("键盘设置保存成功！"));

    keys->rbFangAn[5]->click();
    for (QLineEdit *box : keys->keyBoxes) {
        QVERIFY(box->isEnabled());
        QVERIFY(box->text().isEmpty());
    }
    keys->btnSaveShortKey->click();
    QCOMPARE(run.messages().last().caption, QStringLiteral("保存失败"));
    QCOMPARE(run.messages().last().text, QStringLiteral("有未设定的按键，请设定全部按键后再保存！"));
    QCOMPARE(run.stored("ShortKey", "FangAn"), QStringLiteral("2"));
}

void TestSettingsWindow::schemeWithAClashIsRefused()
{
    // Extra keys of an older settings file: first question on keypad 7, A in scheme 2.
    SettingsRun run(school + QStringLiteral("[ShortKey]\r\nFangAn=1\r\nDiYiTi=103|7\r\nDi41Ti=106|*\r\nZuiHouTi=35|End\r\n"
                                            "WeiDa=110|.\r\nQueRenJiaoJuan=13|E\r\nQueRenKaiShi=13|E\r\n"));
    QVERIFY(run.open());
    KeySchemePage *keys = run.keys();
    keys->tsShortKeySetShow();
    keys->rbFangAn[1]->click();
    keys->btnSaveShortKey->click();
    QCOMPARE(run.messages().last().caption, QStringLiteral("保存失败"));
    QCOMPARE(run.messages().last().text, QStringLiteral("“A”和“第一题”都用了小键盘7键，一个键只能有一个功能，请换一个键。"));
    QCOMPARE(run.stored("ShortKey", "FangAn"), QStringLiteral("1"));
    QCOMPARE(run.stored("ShortKey", "A"), QString());
    // With the first question on a free key the scheme is saved.
    run.set(QStringLiteral("ShortKey"), QStringLiteral("DiYiTi"), QStringLiteral("36|Home"));
    keys->btnSaveShortKey->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("键盘设置保存成功！"));
    QCOMPARE(run.stored("ShortKey", "FangAn"), QStringLiteral("2"));
    // The custom scheme: a jump captured on the key of the hand-in is refused by name.
    keys->rbFangAn[5]->click();
    for (const auto &[command, value] : keyboard_schemes::fixedSchemeValues(1))
        run.set(QStringLiteral("ShortKey"), command, value);
    run.set(QStringLiteral("ShortKey"), QStringLiteral("WeiDa"), QStringLiteral("111|/"));
    keys->SetEdtKeyEnable();
    keys->btnSaveShortKey->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("“交卷”和“未答题”都用了小键盘/键，一个键只能有一个功能，请换一个键。"));
    QCOMPARE(run.stored("ShortKey", "FangAn"), QStringLiteral("2"));
}

void TestSettingsWindow::keyCapture_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("up arrow") << int(Qt::Key_Up) << false << "38|↑" << "↑";
    QTest::newRow("Enter") << int(Qt::Key_Return) << false << "13|Enter" << "Enter";
    QTest::newRow("keypad 7") << int(Qt::Key_7) << true << "103|7" << "7";
    QTest::newRow("letter") << int(Qt::Key_Q) << false << "81|Q" << "Q";
}

void TestSettingsWindow::keyCapture()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    SettingsRun run(school);
    QVERIFY(run.open());
    KeySchemePage *keys = run.keys();
    keys->rbFangAn[5]->click();
    QLineEdit *box = keys->box(QStringLiteral("ShangTi"));
    const QString text = key == Qt::Key_Q ? QStringLiteral("q") : key == Qt::Key_7 ? QStringLiteral("7") : QString();
    QKeyEvent release(QEvent::KeyRelease, key, keypad ? Qt::KeypadModifier : Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &release);
    QCOMPARE(box->text(), shown);
    QCOMPARE(run.stored("ShortKey", "ShangTi"), stored); // at once, before saving
}

void TestSettingsWindow::introductionRoundTrip()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    run.base()->mmoJiaXiaoJianJie->setPlainText(QStringLiteral("平安 驾校\n欢迎报名"));
    run.base()->btnSaveConfigBasic->click();
    QCOMPARE(run.stored("BaseSetJiaXiao", "JianJie"), QStringLiteral("平安<nbsp>驾校<br>欢迎报名"));
    QCOMPARE(run.messages().last().text, QStringLiteral("基本设置保存成功!"));
    run.base()->mmoJiaXiaoJianJie->clear();
    run.settingsWindow()->LoadSettingsForMode(QStringLiteral("ChuShiHua"));
    QCOMPARE(run.base()->mmoJiaXiaoJianJie->toPlainText(), QStringLiteral("平安 驾校\n欢迎报名"));
}

void TestSettingsWindow::pictureCopiedIntoProgramFolder()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("school.png"));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(source));
    run.picker.picked = source;
    run.base()->btnJiaXiaoPic->click();
    QCOMPARE(run.base()->edtJiaXiaoPic->text(), source);
    run.base()->btnSaveConfigBasic->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("基本设置保存成功!"));
    // A copy under the program's own name for it, never the chosen file's name.
    QVERIFY(QImage(run.folder.file(QStringLiteral("school_picture.png"))) == image);
    QVERIFY(!QFile::exists(run.folder.file(QStringLiteral("school.png"))));
    QCOMPARE(run.stored("BaseSetJiaXiao", "JiaXiaoPic"), QStringLiteral("school_picture.png"));
    QCOMPARE(run.base()->edtJiaXiaoPic->text(), QStringLiteral("school_picture.png"));
    // A cancelled dialog with no picture chosen before says the picture is wrong.
    run.base()->edtJiaXiaoPic->clear();
    run.picker.picked = QString();
    run.base()->btnJiaXiaoPic->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("设置图片错误，请检查图片格式是否正确。"));
}

void TestSettingsWindow::pictureSaveTouchesNoProgramFile_data()
{
    QTest::addColumn<QString>("chosen"); // "<dir>" stands for a folder outside the program's
    QTest::addColumn<QString>("refusal"); // empty: the picture is taken
    QTest::newRow("missing file named like the question bank") << "/nonexistent/msvbp71.dll" << "找不到图片文件";
    QTest::newRow("missing file named like the settings") << "/nonexistent/Config.ini" << "找不到图片文件";
    QTest::newRow("missing file named like the default picture") << "/nonexistent/jx.jpg" << "找不到图片文件";
    QTest::newRow("the question bank itself") << "msvbp71.dll" << "不是可以读取的图片";
    QTest::newRow("device without end") << "/dev/zero" << "不是普通的图片文件";
    QTest::newRow("link to a device") << "<dir>/link.png" << "不是普通的图片文件";
    QTest::newRow("pipe without a writer") << "<dir>/pipe.png" << "不是普通的图片文件";
    QTest::newRow("2 GB sparse file") << "<dir>/huge.jpg" << "大于 4 MB";
    QTest::newRow("text with a picture's name") << "<dir>/notes.png" << "不是可以读取的图片";
    QTest::newRow("picture named like the question bank") << "<dir>/msvbp71.dll" << "";
}

// Whatever is chosen, saving never deletes or overwrites a file of the program, and a refused
// picture leaves the stored one in place and says why.
void TestSettingsWindow::pictureSaveTouchesNoProgramFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, refusal);
    SettingsRun run(school);
    QImage jx(30, 30, QImage::Format_RGB32);
    jx.fill(Qt::green);
    QVERIFY(jx.save(run.folder.file(QStringLiteral("jx.jpg"))));
    QVERIFY(run.open());
    QTemporaryDir elsewhere;
    QImage first(20, 20, QImage::Format_RGB32);
    first.fill(Qt::blue);
    QVERIFY(first.save(elsewhere.filePath(QStringLiteral("first.png"))));
    run.base()->edtJiaXiaoPic->setText(elsewhere.filePath(QStringLiteral("first.png")));
    run.base()->btnSaveConfigBasic->click();
    QCOMPARE(run.stored("BaseSetJiaXiao", "JiaXiaoPic"), QStringLiteral("school_picture.png"));

    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), elsewhere.filePath(QStringLiteral("link.png"))));
    QVERIFY(::mkfifo(QFile::encodeName(elsewhere.filePath(QStringLiteral("pipe.png"))).constData(), 0600) == 0);
    QFile huge(elsewhere.filePath(QStringLiteral("huge.jpg")));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(2) << 30));
    huge.close();
    QFile notes(elsewhere.filePath(QStringLiteral("notes.png")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a picture") > 0);
    notes.close();
    QImage second(24, 24, QImage::Format_RGB32);
    second.fill(Qt::yellow);
    QVERIFY(second.save(elsewhere.filePath(QStringLiteral("msvbp71.dll")), "PNG"));

    auto contents = [&] {
        QMap<QString, QByteArray> files;
        for (const QString &name : QDir(run.folder.path()).entryList(QDir::Files)) {
            QFile f(run.folder.file(name));
            files[name] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
        }
        return files;
    };
    QMap<QString, QByteArray> before = contents();
    run.base()->edtJiaXiaoQuanCheng->setText(QStringLiteral("平安驾校"));
    run.base()->edtJiaXiaoPic->setText(QString(chosen).replace(QStringLiteral("<dir>"), elsewhere.path()));
    QElapsedTimer clock;
    clock.start();
    run.base()->btnSaveConfigBasic->click();
    QVERIFY2(clock.elapsed() < 2000, "the save waited on the chosen file");

    QCOMPARE(run.stored("BaseSetJiaXiao", "JiaXiaoQuanCheng"), QStringLiteral("平安驾校"));
    QMap<QString, QByteArray> after = contents();
    before.remove(QStringLiteral("Config.ini"));
    after.remove(QStringLiteral("Config.ini"));
    if (refusal.isEmpty()) {
        QCOMPARE(run.messages().last().text, QStringLiteral("基本设置保存成功!"));
        QVERIFY(QImage(run.folder.file(QStringLiteral("school_picture.png"))) == second);
        before.remove(QStringLiteral("school_picture.png"));
        after.remove(QStringLiteral("school_picture.png"));
    } else {
        QCOMPARE(run.messages().last().caption, QStringLiteral("提示"));
        QVERIFY2(run.messages().last().text.startsWith(QStringLiteral("其他设置已保存，驾校图片未保存")),
                 qPrintable(run.messages().last().text));
        QVERIFY2(run.messages().last().text.contains(refusal), qPrintable(run.messages().last().text));
        QVERIFY(QImage(run.folder.file(QStringLiteral("school_picture.png"))) == first);
    }
    QCOMPARE(run.stored("BaseSetJiaXiao", "JiaXiaoPic"), QStringLiteral("school_picture.png"));
    QCOMPARE(after, before); // the bank, jx.jpg and every other file as they were, nothing added
    QVERIFY(run.ctx->db.count(QStringLiteral("SELECT COUNT(*) FROM TEST")) > 0);
}

void TestSettingsWindow::passwordCases()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    BaseSettingsPage *base = run.base();
    base->edtPassWord1->setText(QStringLiteral("abc123"));
    base->edtPassWord2->setText(QStringLiteral("abc124"));
    base->btnSaveBaseSet->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("两次输入密码不一致，请重新设置！"));
    QVERIFY(base->edtPassWord1->text().isEmpty() && base->edtPassWord2->text().isEmpty());
    QCOMPARE(admin_password::state(run.ctx->settings.file()), admin_password::State::NoPassword);

    base->edtPassWord1->setText(QStringLiteral("abc123"));
    base->edtPassWord2->setText(QStringLiteral("abc123"));
    base->btnSaveBaseSet->click();
    QCOMPARE(run.messages().last().caption, QStringLiteral("密码设置"));
    QCOMPARE(run.messages().last().text, QStringLiteral("密码设置成功！请牢记密码（非常重要）\r\n否则无法进入设置页面！"));
    QVERIFY(!run.stored("BaseSet", "PassWord").contains(QStringLiteral("abc123")));
    QVERIFY(admin_password::verify(run.ctx->settings.file(), QStringLiteral("abc123")));

    run.picker.okAnswer = false; // empty pair, cancelled
    base->btnSaveBaseSet->click();
    QCOMPARE(run.picker.questions.last().text, QStringLiteral("原密码将被清空，您确定吗？"));
    QCOMPARE(admin_password::state(run.ctx->settings.file()), admin_password::State::Set);
    run.picker.okAnswer = true;
    base->btnSaveBaseSet->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("密码已被清空！"));
    QCOMPARE(run.stored("BaseSet", "PassWord"), QStringLiteral("TnVsbA=="));

    // "Null" typed as a password guards the settings like any other word.
    base->edtPassWord1->setText(QStringLiteral("Null"));
    base->edtPassWord2->setText(QStringLiteral("Null"));
    base->btnSaveBaseSet->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("密码设置成功！请牢记密码（非常重要）\r\n否则无法进入设置页面！"));
    QCOMPARE(admin_password::state(run.ctx->settings.file()), admin_password::State::Set);
    QVERIFY(admin_password::verify(run.ctx->settings.file(), QStringLiteral("Null")));
    QVERIFY(!admin_password::verify(run.ctx->settings.file(), QString()));
}

void TestSettingsWindow::saveOrderAndLocalQuestions()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    TitleFuncPage *t = run.title();
    t->chkDiFangTi->setChecked(false);
    t->btnSaveTitleFunc->click();
    QCOMPARE(run.messages().last().text, QStringLiteral("标题-功能 设置保存成功!"));
    QCOMPARE(run.stored("System", "Area"), QStringLiteral("28"));
    QCOMPARE(run.stored("System", "OldArea"), QStringLiteral("11"));
    t->btnSaveTitleFunc->click(); // local questions are already off: nothing moves
    QCOMPARE(run.stored("System", "OldArea"), QStringLiteral("11"));
    t->chkDiFangTi->setChecked(true);
    t->btnSaveTitleFunc->click();
    QCOMPARE(run.stored("System", "Area"), QStringLiteral("11"));
    QCOMPARE(run.stored("TitleFunc", "KM4Title"), QString()); // "科目四" unchanged stores nothing
    t->edtKM4MingCheng->setText(QStringLiteral("安全文明驾驶"));
    t->rbTestModeOld->setChecked(true);
    t->btnSaveTitleFunc->click();
    QCOMPARE(run.stored("TitleFunc", "KM4Title"), QStringLiteral("安全文明驾驶"));
    QCOMPARE(run.stored("TitleFunc", "TestMode"), QStringLiteral("0"));
}

void TestSettingsWindow::readOnlySettingsFile()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    run.title()->edtSoftTitle->setText(QStringLiteral("已保存的标题"));
    run.title()->btnSaveTitleFunc->click();
    const QString path = run.folder.settingsPath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        PermissionsBind bind;
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(run.folder.path()).constData(), 0555) == 0);
        run.title()->edtSoftTitle->setText(QStringLiteral("新标题"));
        run.title()->btnSaveTitleFunc->click();
        QCOMPARE(run.messages().last().caption, QStringLiteral("错误"));
        QCOMPARE(run.messages().last().text, QStringLiteral("保存失败！请关闭软件重试！"));
        run.base()->btnSaveConfigBasic->click();
        QCOMPARE(run.messages().last().text, QStringLiteral("保存失败！请关闭软件重试！"));
        // The keyboard tab, fixed and custom schemes alike.
        run.keys()->tsShortKeySetShow();
        for (int scheme : {2, 6}) {
            run.keys()->rbFangAn[scheme - 1]->click();
            for (QLineEdit *box : run.keys()->keyBoxes)
                box->setText(QStringLiteral("1"));
            run.keys()->btnSaveShortKey->click();
            QCOMPARE(run.messages().last().caption, QStringLiteral("失败"));
            QCOMPARE(run.messages().last().text, QStringLiteral("保存失败！请关闭软件重试！"));
        }
        ::chmod(QFile::encodeName(run.folder.path()).constData(), 0755);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before); // nothing saved before is lost
}

void TestSettingsWindow::examModeActsOnTheOpenExam()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    run.windows->login->bankButton[0]->click();
    run.windows->main->btnMoNiKaoShi->click();
    QWidget *exam = reinterpret_cast<QWidget *>(run.windows->test.get());
    QLabel *label = exam->findChild<QLabel *>(QStringLiteral("lblTestModeNow"));
    QVERIFY(label);
    run.title()->rbTestModeOld->setChecked(true);
    QCOMPARE(label->text(), QStringLiteral("（当前模式:【2012年旧模式】答题后可修改答案）"));
    QVERIFY(run.title()->lblTestModeNote->text().startsWith(QStringLiteral("1.答题后自动转到下一题。\n2.")));
    QCOMPARE(run.stored("TitleFunc", "TestMode"), QString()); // stored only by saving
    run.title()->rbTestModeNew->setChecked(true);
    QCOMPARE(label->text(), QStringLiteral("（当前模式:【2013正式考试模式】答题后不可修改答案）"));
}

void TestSettingsWindow::operableControlsHaveNames()
{
    SettingsRun run(school);
    QVERIFY(run.open());
    QStringList unnamed;
    for (QWidget *control : run.settingsWindow()->findChildren<QWidget *>()) {
        const bool operable = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
            || qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QComboBox *>(control) || qobject_cast<QSlider *>(control);
        if (!operable || qobject_cast<QLineEdit *>(control->parentWidget()) || qobject_cast<QComboBox *>(control->parentWidget()))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << control->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
}

void TestSettingsWindow::scrollingTextShowsItsStart()
{
    const QString text = QStringLiteral("欢迎您到平安驾校学习，本校地址在城东大道一百号，报名电话一二三四五六七八，祝您考试顺利，一次通过！");
    SettingsRun run(school + QStringLiteral("[TitleFunc]\r\nSetBarShowText=1\r\nScrollText=") + text + QStringLiteral("\r\n"));
    QVERIFY(run.open());
    QLineEdit *box = run.title()->edtButtonText;
    QCOMPARE(box->text(), text);
    // The box is narrower than the text; its start is in view, not its tail.
    QVERIFY(box->fontMetrics().horizontalAdvance(text) > box->width());
    QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < box->width() / 4);
    // The text the school's details make, too.
    run.base()->edtJiaXiaoQuanCheng->setText(QStringLiteral("平安驾校"));
    QVERIFY(box->text().startsWith(QStringLiteral("欢迎您到平安驾校学习。")));
    QCOMPARE(box->cursorPosition(), 0);
}

void TestSettingsWindow::examModeNoteShowsEveryLine_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<int>("lines");
    QTest::newRow("school, new mode") << school << true << 4;
    QTest::newRow("school, old mode") << school << false << 3;
    QTest::newRow("personal, new mode") << personal << true << 4;
}

void TestSettingsWindow::examModeNoteShowsEveryLine()
{
    QFETCH(QString, settings);
    QFETCH(bool, newMode);
    QFETCH(int, lines);
    // The program's own look: its fonts and group-box style decide the page's room.
    installLook();
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    SettingsRun run(settings);
    QVERIFY(run.open());
    run.settingsWindow()->showTitleFuncTab();
    (newMode ? run.title()->rbTestModeNew : run.title()->rbTestModeOld)->setChecked(true);
    QLabel *note = run.title()->lblTestModeNote;
    QCOMPARE(note->text().split(QLatin1Char('\n')).size(), lines);
    QTRY_VERIFY(note->isVisible());
    // The label is as high as its wrapped lines need, and inside its group, the group inside
    // the page.
    QVERIFY2(note->height() >= note->heightForWidth(note->width()) && note->heightForWidth(note->width()) >= lines * note->fontMetrics().lineSpacing(),
             qPrintable(QStringLiteral("needs %1, has %2").arg(note->heightForWidth(note->width())).arg(note->height())));
    QWidget *group = note->parentWidget();
    const auto text = [](QRect r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    QVERIFY2(group->rect().adjusted(0, 0, 0, -2).contains(note->geometry()),
             qPrintable(text(note->geometry()) + QStringLiteral(" in ") + text(group->rect())));
    QVERIFY(group->parentWidget()->rect().contains(group->geometry()));
    // Nothing of the page overlaps another control.
    const QList<QWidget *> controls = run.title()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *a : controls)
        for (QWidget *b : controls)
            if (a != b && a->isVisible() && b->isVisible())
                QVERIFY2(!a->geometry().intersects(b->geometry()), qPrintable(a->objectName() + QLatin1Char('/') + b->objectName()));
}

void TestSettingsWindow::mainBesideAndNoticeWarning_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("beside");   // room for both side by side
    QTest::newRow("1280 wide: kept on the screen") << QSize(1280, 1024) << false;
    QTest::newRow("1366x768") << QSize(1366, 768) << false;
    QTest::newRow("1920 wide: beside the main window") << QSize(1920, 1080) << true;
}

void TestSettingsWindow::mainBesideAndNoticeWarning()
{
    QFETCH(QSize, screen);
    QFETCH(bool, beside);
    SettingsRun run(personal);
    run.onScreen(screen);
    QVERIFY(run.open());
    TFormMain *main = run.windows->main;
    QVERIFY(!main->isVisible());
    // Releasing the mouse on "驾校模式" shows the main window at the left edge, the settings beside
    // it as far as the screen allows.
    QTest::mouseClick(run.base()->rbJiaXiao, Qt::LeftButton);
    QVERIFY(main->isVisible());
    QCOMPARE(main->x(), 0);
    const QRect set = run.settingsWindow()->frameGeometry();
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(set), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(set.x()).arg(set.y()).arg(set.width()).arg(set.height())));
    if (beside)
        QCOMPARE(set.x(), main->frameGeometry().width());
    else
        QCOMPARE(set.right() + 1, screen.width());
    QCOMPARE(run.stored("BaseSet", "Mode"), QStringLiteral("JiaXiao"));

    // Unticking the latest notice asks first; cancelling ticks it again.
    run.picker.okAnswer = false;
    run.base()->chkZuiXinTongZhi->click();
    QCOMPARE(run.picker.questions.last().caption, QStringLiteral("警告"));
    QVERIFY(run.base()->chkZuiXinTongZhi->isChecked());
    run.picker.okAnswer = true;
    run.base()->chkZuiXinTongZhi->click();
    QVERIFY(!run.base()->chkZuiXinTongZhi->isChecked());
}

void TestSettingsWindow::startShowsTheLoadedSettingsWithoutTheWindow_data()
{
    QTest::addColumn<QString>("settings");
    const QString details = QStringLiteral("[BaseSetJiaXiao]\r\nJiaXiaoQuanCheng=某某驾校\r\nDiZhi=某路1号\r\n");
    QTest::newRow("school, buttons hidden") << school + "[TitleFunc]\r\nHideHelpBtn=1\r\nHideSetBtn=1\r\nJiGeXian=80\r\n";
    QTest::newRow("school, text bar") << school + details + "[TitleFunc]\r\nSetBarShowText=1\r\nHideSetBtn=1\r\nScrollV=70\r\n";
    QTest::newRow("school, stored text") << school + "[TitleFunc]\r\nSetBarShowText=1\r\nScrollText=欢迎\r\nScrollV=5\r\n";
    QTest::newRow("personal") << personal + details + "[TitleFunc]\r\nSetBarShowText=1\r\nHideSetBtn=1\r\nJiGeXian=80\r\n";
}

void TestSettingsWindow::startShowsTheLoadedSettingsWithoutTheWindow()
{
    QFETCH(QString, settings);
    ProgramRun run(settings);
    QVERIFY(run.start());
    AppWindows &w = *run.windows;
    // Only the start window is made at start.
    QVERIFY(!w.main && !w.set && !w.test && !w.review && !w.loginHelp && !w.tip && !w.tipSetBtn && !w.showPicDetail);
    const QString passLineAtStart = storedText(run.ctx->settings, keys::JiGeXian);
    const bool textBarShown = w.login->pnlButtonText->isVisibleTo(w.login);
    const QString scrollText = w.login->lblButtonText->text();
    const bool helpShown = w.login->btnLoginHelp->isVisibleTo(w.login), setShown = w.login->btnSet->isVisibleTo(w.login);
    const bool scrolling = w.login->tmrScrollButtonText->isActive();
    const int interval = w.login->tmrScrollButtonText->interval();

    // What the settings window, once made, tells the start window about the same settings.
    QSignalSpy buttons(w.set.get(), &TfrmSet::startButtonsChanged);
    QSignalSpy textBar(w.set.get(), &TfrmSet::textBarChanged);
    QSignalSpy speed(w.set.get(), &TfrmSet::scrollSpeedChanged);
    QSignalSpy title(w.set.get(), &TfrmSet::softTitleChanged);
    QCOMPARE(storedText(run.ctx->settings, keys::JiGeXian), passLineAtStart); // loading typed nothing new
    w.set->applyToWindows();
    QCOMPARE(title.first().at(0).toString(), w.login->lblSoftTitle->text());
    QCOMPARE(buttons.first().at(0).toBool(), !helpShown);
    QCOMPARE(buttons.first().at(1).toBool(), !setShown);
    QCOMPARE(textBar.first().at(0).toBool(), textBarShown);
    QCOMPARE(textBar.first().at(2).toString(), scrollText);
    QCOMPARE(textBar.first().at(1).toBool() && textBar.first().at(0).toBool(), scrolling);
    if (!speed.isEmpty())
        QCOMPARE(interval, 51 - speed.first().at(0).toInt());
}

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
