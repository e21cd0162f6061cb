// Keys of a form: key preview, access-key labels, default and cancel buttons, menu shortcuts.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "toolkit/controls/controls.h"
#include "toolkit/forms/form.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit_test_form.h"

namespace toolkit_test {
namespace {

using Log = std::vector<std::string>;

// A window with a text box, two buttons (default and cancel) and an access-key label before each.
class KeyForm : public TestForm {
public:
    // The build handler runs at each load, so it makes new controls and refills the pointers every
    // time. It captures this, so a copy of a KeyForm would still build into the original object.
    KeyForm()
    {
        build = [this](TestForm& f) {
            lblT = new tk::Label(f, QStringLiteral("&T"));
            ok = new tk::PictureButton(f);
            lblC = new tk::Label(f, QStringLiteral("&C"));
            cancel = new tk::PictureButton(f);
            lblD = new tk::Label(f, QStringLiteral("&D"));
            text = new tk::TextBox(f);
            ok->onClick = [this] { log.push_back("ok"); };
            cancel->onClick = [this] { log.push_back("cancel"); };
            // Labels have a place in the order although they take no focus: an access key moves on
            // from its label to the next control that can. So Alt+T leads to ok, Alt+C to cancel
            // and Alt+D to text.
            f.SetTabOrder({lblT, ok, lblC, cancel, lblD, text});
            f.SetDefaultButton(ok);
            f.SetCancelButton(cancel);
            f.SetKeyPreview(true);
        };
    }

    // Sends a key press and release to the control with the focus, as the keyboard does.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The window remembers its focus widget, which is used here in place of the
        // application-wide one. With no focus in the window, the window itself gets the key.
        QWidget* target = Window()->focusWidget() ? Window()->focusWidget() : Window();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    // These are null before the first load and refer to destroyed controls after an unload, so use
    // them only while the form is loaded.
    tk::Label* lblT = nullptr;
    tk::Label* lblC = nullptr;
    tk::Label* lblD = nullptr;
    tk::PictureButton* ok = nullptr;
    tk::PictureButton* cancel = nullptr;
    tk::TextBox* text = nullptr;
};

class KeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Show();
        // Focus and shortcuts depend on an active window, so a test does not start without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
        // Drops the entries from loading and showing, so the tests compare only keys and clicks.
        form.log.clear();
    }
    void TearDown() override
    {
        form.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    KeyForm form;
};

// The first label is passed over because it cannot take the focus, so ok gets it. Hiding the form
// keeps the focused control, but if that control is itself hidden by the next showing, the focus
// starts again at the first one able to take it.
TEST_F(KeyTest, FocusStartsOnTheFirstControlOfTheTabOrderAndComesBackAfterHiding)
{
    EXPECT_EQ(form.Window()->focusWidget(), form.ok);
    form.cancel->SetFocus();
    form.Hide();
    form.Show();
    EXPECT_EQ(form.Window()->focusWidget(), form.cancel);
    form.Hide();
    form.cancel->SetVisible(false);
    form.Show();
    EXPECT_EQ(form.Window()->focusWidget(), form.ok);
}

TEST_F(KeyTest, KeyDownGetsTheKeyCodeAndShiftStateFirstAndTheControlStillGetsTheKey)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        std::string logged;
        QString typed;
    };
    // The entries give the key code and then the shift state, a sum of 1 for Shift, 2 for Ctrl and
    // 4 for Alt, so all three make 7. Letters use their capital's code whatever the case typed,
    // and Backtab arrives as Tab, code 9, with Shift.
    const std::vector<Case> cases = {
        {Qt::Key_T, Qt::NoModifier, "key 84 0", "t"},
        {Qt::Key_T, Qt::ShiftModifier, "key 84 1", "t"},  // the test driver types no capital
        {Qt::Key_T, Qt::ControlModifier, "key 84 2", ""},
        {Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, "key 84 7", ""},
        {Qt::Key_7, Qt::NoModifier, "key 55 0", "7"},
        {Qt::Key_PageDown, Qt::ControlModifier, "key 34 2", ""},
        {Qt::Key_PageUp, Qt::NoModifier, "key 33 0", ""},
        {Qt::Key_F1, Qt::NoModifier, "key 112 0", ""},
        {Qt::Key_F5, Qt::NoModifier, "key 116 0", ""},
        {Qt::Key_Backtab, Qt::ShiftModifier, "key 9 1", ""},
    };
    for (const Case& c : cases) {
        // Each case starts afresh, since a key such as Backtab can move the focus away and the
        // typed text would add up.
        form.text->SetFocus();
        form.text->SetText({});
        form.log.clear();
        // If the handler never ran, this value would stay and fail the comparison with the empty
        // text below.
        QString textAtKeyDown = QStringLiteral("unset");
        form.onKeyDown = [&](int, int) { textAtKeyDown = form.text->Text(); };
        QTest::keyClick(form.text, Qt::Key(c.qtKey), c.modifiers);
        // The modifier keys come first with codes of their own (16 Shift, 17 Ctrl, 18 Alt).
        const Log modifiers = {"key 16 1", "key 17 2", "key 17 3", "key 18 4", "key 18 6", "key 18 7", "key 16 3"};
        std::erase_if(form.log, [&](const std::string& entry) {
            return std::find(modifiers.begin(), modifiers.end(), entry) != modifiers.end();
        });
        // Stops here when nothing is left, because front() on an empty vector is undefined.
        ASSERT_FALSE(form.log.empty()) << c.logged;
        EXPECT_EQ(form.log.front(), c.logged);
        EXPECT_EQ(textAtKeyDown, QString()) << c.logged;
        EXPECT_EQ(form.text->Text(), c.typed) << c.logged;
    }
}

// The key belongs to the control that had the focus when it was pressed. The handler moves the
// focus to the text box before the key is delivered, yet no letter may appear there.
TEST_F(KeyTest, FocusMovedByKeyDownLeavesTheKeyWithTheControlThatHadTheFocus)
{
    form.ok->SetFocus();
    form.onKeyDown = [&](int keyCode, int) {
        if (keyCode == 'D')
            form.text->SetFocus();
    };
    form.Press(Qt::Key_D);
    EXPECT_EQ(form.Window()->focusWidget(), form.text);
    EXPECT_EQ(form.text->Text(), QString());
}

TEST_F(KeyTest, APressReachesKeyDownOnceWhateverKeysItsHandlerLetsThrough)
{
    // The button ignores the letter, which then goes on up to the window; meanwhile the handler
    // lets other presses through at the same loop level, as an announcement's DoEvents does.
    form.ok->SetFocus();
    form.onKeyDown = [&](int keyCode, int) {
        // The nested presses below call this same handler, and returning for them keeps it from
        // calling itself without end.
        if (keyCode != 'T')
            return;
        QTest::keyClick(form.text, Qt::Key_A);
        QTest::keyClick(form.ok, Qt::Key_Shift);
    };
    form.Press(Qt::Key_T);
    // The T is logged once, before the nested keys. A second "key 84 0" at the end would mean that
    // the ignored letter was taken for a new press on its way up to the window.
    EXPECT_EQ(form.log, (Log{"key 84 0", "key 65 0", "key 16 1"}));
}

TEST_F(KeyTest, EnterPressesTheFocusedPictureButtonElseTheDefaultAndEscTheCancelButton)
{
    form.text->SetFocus();
    form.Press(Qt::Key_Return);
    form.Press(Qt::Key_Enter, Qt::KeypadModifier);
    form.Press(Qt::Key_Escape);
    form.cancel->SetFocus();
    form.Press(Qt::Key_Return);
    // Return and the keypad's Enter both report code 13. From the text box they click the default
    // button, but a focused picture button takes precedence, so the last Return clicks cancel.
    EXPECT_EQ(form.log, (Log{"key 13 0", "ok", "key 13 0", "ok", "key 27 0", "cancel", "key 13 0", "cancel"}));
}

TEST_F(KeyTest, DefaultAndCancelButtonsActOnlyWhileVisibleAndEnabled)
{
    form.text->SetFocus();
    form.ok->SetVisible(false);
    form.cancel->SetEnabled(false);
    form.Press(Qt::Key_Return);
    form.Press(Qt::Key_Escape);
    form.ok->SetVisible(true);
    form.cancel->SetEnabled(true);
    form.SetDefaultButton(nullptr);
    form.Press(Qt::Key_Return);
    form.Press(Qt::Key_Escape);
    // The first two keys click nothing, as ok is hidden and cancel disabled, but KeyDown still
    // sees them. After that Return has no default button to click, while Esc finds cancel enabled
    // again.
    EXPECT_EQ(form.log, (Log{"key 13 0", "key 27 0", "key 13 0", "key 27 0", "cancel"}));
}

TEST_F(KeyTest, SpaceClicksTheFocusedPictureButton)
{
    form.cancel->SetFocus();
    form.Press(Qt::Key_Space);
    // KeyDown comes before the click that the same key causes.
    EXPECT_EQ(form.log, (Log{"key 32 0", "cancel"}));
}

TEST_F(KeyTest, AccessKeyLabelsMoveTheFocusToTheNextControlThatCanTakeIt)
{
    form.Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(form.Window()->focusWidget(), form.text);
    EXPECT_EQ(form.text->Text(), QString());  // the access key is consumed
    form.Press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(form.Window()->focusWidget(), form.cancel);

    // A hidden button is skipped; a hidden or literal label gives no access key.
    form.ok->SetVisible(false);
    // The search starts after the T label, skips the hidden ok button and the C label, and ends on
    // cancel.
    form.Press(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(form.Window()->focusWidget(), form.cancel);
    form.lblD->SetVisible(false);
    form.Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(form.Window()->focusWidget(), form.cancel);
    form.lblD->SetVisible(true);
    // With mnemonics off the ampersand is plain text, so the label no longer has an access key.
    form.lblD->SetUseMnemonic(false);
    form.Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(form.Window()->focusWidget(), form.cancel);
    EXPECT_EQ(form.lblD->AccessKey(), QChar());
    // Alt+D was pressed three times, once with effect and twice without. KeyDown reports it each
    // time, even when the label consumes the key.
    EXPECT_TRUE(std::count(form.log.begin(), form.log.end(), "key 68 4") == 3);
}

// A doubled ampersand stands for a literal one and gives no key. In "A&&&B" the first two form
// such a pair and the third marks B, while the one in "end&" has no letter after it. The letter
// keeps its case.
TEST(LabelAccessKey, TheLetterAfterASingleAmpersand)
{
    TestForm form;
    form.Load();
    for (const auto& [caption, key] : std::vector<std::pair<QString, QChar>>{
             {QStringLiteral("&T"), u'T'},
             {QStringLiteral("占う(&t)"), u't'},
             {QStringLiteral("A&&B"), QChar()},
             {QStringLiteral("A&&&B"), u'B'},
             {QStringLiteral("end&"), QChar()}}) {
        // The label is local, so it is destroyed at the end of each round, before the form unloads
        // and destroys the controls it still has.
        tk::Label label(form, caption);
        EXPECT_EQ(label.AccessKey(), key) << caption.toStdString();
    }
    form.Unload();
}

TEST_F(KeyTest, MenuShortcutsWorkWhileTheWindowIsActiveAlsoFromATextBox)
{
    TestForm menuForm;
    tk::TextBox* box = nullptr;
    menuForm.build = [&](TestForm& f) {
        tk::Menu* menu = f.AddMenu(QStringLiteral("占い(&F)"));
        menu->AddItem(QStringLiteral("占う(&T)"), QKeySequence(Qt::Key_F5))->onClick = [&] { menuForm.log.push_back("F5"); };
        menu->AddItem(QStringLiteral("-"));
        menu->AddItem(QStringLiteral("紹介(&M)..."), QKeySequence(Qt::CTRL | Qt::Key_M))->onClick = [&] {
            menuForm.log.push_back("Ctrl+M");
        };
        box = new tk::TextBox(f);
    };
    menuForm.Show();
    // The fixture's own form is open too, so the test waits until this window is the active one;
    // its shortcuts work only then.
    ASSERT_TRUE(QTest::qWaitForWindowActive(menuForm.Window()));
    box->SetFocus();
    menuForm.log.clear();
    QTest::keyClick(box, Qt::Key_F5);
    QTest::keyClick(box, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(menuForm.log, (Log{"F5", "Ctrl+M"}));
    menuForm.Unload();
}

}  // namespace
}  // namespace toolkit_test

namespace toolkit_test {
namespace {

// The owner's key press does not return until the dialog closes, because its handler shows the
// dialog modally. The dialog's keys are therefore handled while the owner's press is still in
// progress.
TEST(NestedKeys, AModalWindowShownFromKeyDownTakesTheKeysThatFollow)
{
    KeyForm owner;
    KeyForm dialog;
    dialog.onActivate = [&] {
        // Activate comes while the dialog is still being shown. The zero timer puts the presses
        // off until the modal show's own event loop runs.
        QTimer::singleShot(0, [&] {
            for (int i = 0; i < 40; ++i)  // more presses inside the dialog than any fixed memory holds
                dialog.Press(Qt::Key_A);
            dialog.Press(Qt::Key_Escape);
        });
    };
    // The capture copies KeyForm's own build handler before the assignment replaces it. Calling
    // dialog.build from inside would call this lambda again without end.
    dialog.build = [&, build = dialog.build](TestForm& f) {
        // Runs first because it creates the cancel button whose click handler is then replaced.
        build(f);
        dialog.cancel->onClick = [&] {
            dialog.log.push_back("cancel");
            // This is what ends the modal show and lets the owner's key press return.
            dialog.Unload();
        };
    };
    owner.onKeyDown = [&](int keyCode, int) {
        if (keyCode == 'P')
            dialog.Show(owner);
    };
    owner.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner.Window()));
    owner.Press(Qt::Key_P);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "cancel"), 1);
    EXPECT_FALSE(dialog.Loaded());
    owner.Unload();
}

}  // namespace
}  // namespace toolkit_test
