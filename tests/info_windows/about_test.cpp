/*
 * Tests the version window's texts, layout and ways of closing, and that its web address is
 * read-only. The closing test runs a callback inside the window's modal loop, where it checks the
 * contents and then closes the window; the results are checked once Show has returned. The other
 * tests load or show the window without that loop and query its controls directly.
 */
#include "info_windows/frmabout.h"

#include <functional>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "settings_dialog/in_modal_loop.h"
#include "settings_dialog/owner_form.h"
#include "shared/resource_ids.h"
#include "toolkit/runtime/resources.h"

namespace {

class FrmAboutTest : public ::testing::Test {
protected:
    // Shows the window modally and runs `inside` from within its modal loop.
    void ShowModal(const std::function<void()>& inside)
    {
        owner_.Show();
        // Comes before Show, which returns only when the window has closed; a callback registered
        // afterwards would be too late to close it.
        dialog_test::InModalLoop(inside);
        about_.Show(owner_);
    }

    void ExpectContents()
    {
        EXPECT_EQ(about_.lblTitle->Caption(), QStringLiteral("セルカの星占い"));
        EXPECT_EQ(about_.lblVersion->Caption(), tk::LoadResString(modSelka::kStringVersion));
        EXPECT_EQ(about_.lblNotice->Caption(), tk::LoadResString(modSelka::kStringNotice));
        EXPECT_EQ(about_.txtURL->Text(), tk::LoadResString(modSelka::kStringWebAddress));
        // Two empty strings would pass the comparison above, so a missing address needs its own
        // check.
        EXPECT_FALSE(about_.txtURL->Text().isEmpty());
        EXPECT_EQ(about_.imgStar->Picture().size(), QSize(32, 32));
        EXPECT_EQ(about_.imgStar->Picture(), tk::LoadResIcon(modSelka::kIconProgram));
    }

    dialog_test::OwnerForm owner_;
    frmAbout about_;
};

TEST_F(FrmAboutTest, OkEnterEscAndTheCloseBoxCloseItAndTheNextOpeningShowsTheSameTexts)
{
    struct Case {
        const char* what;
        std::function<void(frmAbout&)> close;
        // OK, Enter and Esc only hide the window; its close box unloads it as well.
        bool staysLoaded;
    };
    const std::vector<Case> cases = {
        {"OK", [](frmAbout& a) { QTest::mouseClick(a.cmdOK, Qt::LeftButton); }, true},
        {"Enter", [](frmAbout& a) { QTest::keyClick(a.Window()->focusWidget(), Qt::Key_Return); }, true},
        {"Esc", [](frmAbout& a) { QTest::keyClick(a.Window()->focusWidget(), Qt::Key_Escape); }, true},
        {"close box", [](frmAbout& a) { a.Window()->close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool focusedOnOk = false;
        ShowModal([&] {
            // Let the window system activate the window first, as it does long before a user acts.
            (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == about_.Window(); }, 200);
            // Read before the window closes, and before Enter and Esc are sent to whichever
            // control has the focus.
            focusedOnOk = about_.ActiveControl() == about_.cmdOK;
            ExpectContents();
            c.close(about_);
        });
        EXPECT_TRUE(focusedOnOk);
        EXPECT_FALSE(about_.Visible());
        EXPECT_EQ(about_.Loaded(), c.staysLoaded);
    }
    // The last case unloaded the window, so this Load builds it again and must set the texts
    // without a showing.
    about_.Load();
    ExpectContents();
}

TEST_F(FrmAboutTest, WindowIsLaidOutInTwipsOnItsLavenderForm)
{
    about_.Load();
    EXPECT_EQ(about_.Caption(), QStringLiteral("バージョン情報"));
    // Sizes and positions are in twips: at 15 twips per pixel, 4080 by 2520 is 272 by 168 pixels.
    EXPECT_EQ(about_.ScaleWidth(), 4080);
    EXPECT_EQ(about_.ScaleHeight(), 2520);
    // Colours are 0xBBGGRR, so this is blue 255 with green and red 204.
    EXPECT_EQ(about_.BackColor(), 0xFFCCCCu);
    EXPECT_EQ(about_.fraVersion->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(about_.cmdOK->Left(), 2400);
    EXPECT_EQ(about_.cmdOK->Top(), 1980);
    EXPECT_EQ(about_.txtURL->ForeColor(), 0xFF007Fu);
}

TEST_F(FrmAboutTest, WebAddressCanBeSelectedAndCopiedButNotChanged)
{
    about_.Show();
    tk::TextBox& url = *about_.txtURL;
    const QString address = url.Text();
    url.setFocus();
    // Typed letters, Backspace and Delete must all leave the address as it was.
    QTest::keyClicks(&url, QStringLiteral("xyz"));
    QTest::keyClick(&url, Qt::Key_Backspace);
    QTest::keyClick(&url, Qt::Key_Delete);
    EXPECT_EQ(url.Text(), address);

    QTest::keyClick(&url, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(url.selectedText(), address);
    QTest::keyClick(&url, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
    // The text is still selected from Ctrl+A, so a cut would empty an editable box.
    QTest::keyClick(&url, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(url.Text(), address);
    about_.Hide();
}

}  // namespace
