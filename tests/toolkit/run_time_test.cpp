// Run-time services and platform calls: message box, screen, program folder, events, the shell.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "toolkit/runtime/platform_calls.h"
#include "toolkit/runtime/run_time.h"

namespace toolkit_test {
namespace {

TEST(MsgBox, Style48IsAModalWarningWithOkAndTheApplicationsTitle)
{
    tk::App::SetTitle(QStringLiteral("セルカの星占い"));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    bool modal = false;
    QMessageBox::StandardButtons buttons;
    // MsgBox does not return until the box is closed, so the inspection is queued beforehand and
    // runs inside the box's own event loop. A failed ASSERT_NE leaves only this lambda, not the
    // test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        modal = box->isModal();
        buttons = box->standardButtons();
        box->accept();
    });
    tk::MsgBox(QStringLiteral("占う日が変です。"), tk::vbExclamation);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, QStringLiteral("セルカの星占い"));
    EXPECT_TRUE(text.contains(QStringLiteral("占う日が変です。"))) << text.toStdString();  // in rich text, kept whole
    EXPECT_TRUE(modal);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    // The title is shared by the whole process, so it is emptied again for later tests.
    tk::App::SetTitle({});
}

TEST(RunTimeSeams, ReplaceTheMessageBoxSleepScreenAndFolder)
{
    std::vector<std::pair<QString, int>> boxes;
    std::vector<uint32_t> sleeps;
    // The handlers hold references to local vectors, so they must be removed before the test
    // returns. The checks in between are EXPECT, which carry on after a failure, so the resets at
    // the end are still reached.
    tk::testing::SetMsgBoxHandler([&](const QString& prompt, int style) { boxes.emplace_back(prompt, style); });
    tk::testing::SetSleepHandler([&](uint32_t ms) { sleeps.push_back(ms); });
    tk::testing::SetScreen(12, 1280, 1024);
    tk::testing::SetAppPath(QStringLiteral("/opt/selka"));
    // No style is given here; the default must arrive as 48.
    tk::MsgBox(QStringLiteral("x"));
    tk::Sleep(700);
    EXPECT_EQ(boxes, (std::vector<std::pair<QString, int>>{{QStringLiteral("x"), 48}}));
    EXPECT_EQ(sleeps, std::vector<uint32_t>{700});
    EXPECT_EQ(tk::Screen::TwipsPerPixelX(), 12);
    // Sizes are in twips, that is pixels times twips per pixel: 1280 * 12 = 15360 wide and 1024 *
    // 12 = 12288 high.
    EXPECT_EQ(tk::Screen::Width(), 1280 * 12);
    EXPECT_EQ(tk::Screen::Height(), 1024 * 12);
    EXPECT_EQ(tk::App::Path(), QStringLiteral("/opt/selka"));

    tk::testing::SetMsgBoxHandler({});
    tk::testing::SetSleepHandler({});
    tk::testing::ClearScreen();
    tk::testing::SetAppPath({});
}

TEST(RunTime, ScreenAndFolderComeFromThePlatform)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int twips = tk::Screen::TwipsPerPixelX();
    // An inch has 1440 twips, so 96 dpi gives 15 and 120 dpi gives 12. Other resolutions are
    // rounded to a whole number, and the width is worked out from that rounded number.
    EXPECT_EQ(twips, int(std::nearbyint(1440.0 / screen->logicalDotsPerInchX())));
    EXPECT_EQ(tk::Screen::Width(), double(screen->geometry().width()) * twips);
    EXPECT_EQ(tk::App::Path(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(tk::App::Path().endsWith(u'/'));
}

TEST(RunTime, DoEventsRunsThePendingEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    tk::DoEvents();
    EXPECT_TRUE(ran);
}

TEST(PlatformCalls, SystemMetricsAreThe96DpiHeights)
{
    EXPECT_EQ(tk::GetSystemMetrics(tk::SM_CYCAPTION), 19);
    EXPECT_EQ(tk::GetSystemMetrics(tk::SM_CYMENU), 19);
}

TEST(PlatformCalls, ShellOpenHandsAnExistingFileToTheDesktopAndFailsQuietlyOtherwise)
{
    QTemporaryDir folder;
    const QString readMe = folder.filePath(QStringLiteral("ReadMe.txt"));
    QStringList opened;
    tk::testing::SetShellOpenHandler([&](const QString& path) {
        opened << path;
        return true;
    });
    // As with the Windows call, a result above 32 means success. The file does not exist yet, and
    // neither it nor the empty path may reach the handler.
    EXPECT_LE(tk::ShellExecuteW(tk::GetDesktopWindow(), u"open", readMe, u"", {}, tk::SW_SHOWNORMAL), 32);
    EXPECT_LE(tk::ShellExecuteW(tk::GetDesktopWindow(), u"open", QString(), u"", {}, tk::SW_SHOWNORMAL), 32);
    EXPECT_TRUE(opened.isEmpty());

    const QString japanese = folder.filePath(QStringLiteral("セルカ.txt"));
    for (const QString& path : {readMe, japanese}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const QString& path : {readMe, japanese})
        EXPECT_GT(tk::ShellExecuteW(tk::GetDesktopWindow(), u"open", path, u"", {}, tk::SW_SHOWNORMAL), 32);
    // A verb other than open fails even for an existing file, and the list compared next still
    // holds just the two earlier paths.
    EXPECT_LE(tk::ShellExecuteW(tk::GetDesktopWindow(), u"print", readMe, u"", {}, tk::SW_SHOWNORMAL), 32);
    EXPECT_EQ(opened, (QStringList{readMe, japanese}));
    tk::testing::SetShellOpenHandler({});
}

// Takes the URLs that the desktop services would hand to the desktop's opener.
class FileUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    // Qt finds this method by its name through the meta-object system, so it must stay a slot
    // taking one QUrl, and the class needs the moc include at the end of the file.
    void Open(const QUrl& url) { urls << url; }
};

TEST(PlatformCalls, ShellOpenGivesTheDesktopTheFileUrlOfAPathWithAnyLetters)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("josé's café/星占い")));
    const QString readMe = folder.filePath(QStringLiteral("josé's café/星占い/ReadMe.txt"));
    QFile file(readMe);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    FileUrlRecorder recorder;
    // No shell handler is set in this test, so the call goes on to QDesktopServices and ends at
    // the recorder.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    EXPECT_GT(tk::ShellExecuteW(tk::GetDesktopWindow(), u"open", readMe, u"", {}, tk::SW_SHOWNORMAL), 32);
    // Done before the ASSERT, whose early return would otherwise leave Qt with a pointer to a
    // destroyed recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0].toLocalFile(), readMe);
}

}  // namespace
}  // namespace toolkit_test

#include "run_time_test.moc"
