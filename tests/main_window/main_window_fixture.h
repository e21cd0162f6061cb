#pragma once
// A main window in a program folder of its own, with the screen, the message box, the shell and the
// music device replaced by recorders, and doubles for every window that it shows.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "main_window/frmmain.h"
#include "shared/modselka.h"
#include "toolkit/runtime/ansi_code_page.h"
#include "toolkit/sound/mci_send_string.h"
#include "toolkit/runtime/platform_calls.h"
#include "toolkit/runtime/run_time.h"
#include "toolkit/runtime/vb_date.h"
#include "toolkit/runtime/vb_math.h"

namespace main_window_test {

// The music device: records every command and answers the status query with `mode`.
class RecordingMci : public tk::MciBackend {
public:
    uint32_t Send(QStringView command, char16_t* returnString, uint32_t returnLength, uintptr_t) override
    {
        const std::string text = command.toString().toStdString();
        if (text == "status Midi mode") {
            ++statusQueries;
            if (returnString && returnLength > 0) {
                const size_t n = std::min<size_t>(mode.size(), returnLength - 1);
                std::copy_n(mode.data(), n, returnString);
                returnString[n] = u'\0';
            }
            return mode.empty() ? 263 : 0;
        }
        commands.push_back(text);
        if (onCommand)
            onCommand(text);
        return 0;
    }

    std::vector<std::string> commands;   // everything but the status queries
    int statusQueries = 0;
    std::string mode;                    // empty: no device open, the query fails
    std::function<void(const std::string&)> onCommand;
};

// A window shown by the main window: it logs its showing and hides at once, cancelling on request.
class WindowDouble : public tk::Form {
public:
    WindowDouble(std::string name, std::vector<std::string>& log)
        : tk::Form(tk::FormStyle{})
        , name_(std::move(name))
        , log_(log)
    {
    }
    bool cancel = false;
    int32_t cancelFlagAtShowing = -1;

protected:
    void BuildControls() override {}
    void Form_Activate() override
    {
        log_.push_back(name_);
        cancelFlagAtShowing = modSelka::gキャンセル;
        if (cancel)
            modSelka::gキャンセル = 1;
        Hide();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class MainWindowTest : public ::testing::Test {
protected:
    static constexpr const char* kFolderVariable = "SELKA_MAIN_WINDOW_TEST_FOLDER";

    void SetUp() override
    {
        // A death test's child runs the test again from its start: it takes the parent's folder.
        if (qEnvironmentVariableIsSet(kFolderVariable)) {
            folder_ = qEnvironmentVariable(kFolderVariable);
        } else {
            temporary_ = std::make_unique<QTemporaryDir>();
            ASSERT_TRUE(temporary_->isValid());
            folder_ = temporary_->path();
            qputenv(kFolderVariable, folder_.toUtf8());
        }
        modSelka::testing::全変数初期化();
        tk::testing::SetAppPath(folder_);
        tk::testing::SetScreen(15, 1024, 768);
        tk::testing::SetMsgBoxHandler([this](const QString& prompt, int style) {
            messages.push_back(prompt);
            messageStyles.push_back(style);
        });
        tk::testing::SetShellOpenHandler([this](const QString& path) {
            opened.push_back(path);
            return true;
        });
        previousMci_ = tk::testing::SetMciBackend(&mci);
    }

    void TearDown() override
    {
        window.reset();
        tk::testing::SetMciBackend(previousMci_);
        tk::testing::SetShellOpenHandler({});
        tk::testing::SetMsgBoxHandler({});
        tk::testing::ClearScreen();
        tk::testing::SetStartWindowState(tk::WindowState::Normal);
        qunsetenv(kFolderVariable);
    }

    // The settings file with one data line; written before the window loads.
    void WriteSettings(const QString& dataLine)
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(tk::ToAnsi(QStringLiteral("[Version 3.00]\r\n") + dataLine + QStringLiteral("\r\n")));
    }

    // Settings with every value at its default except the ones given (field number 1..24 -> text).
    void WriteSettings(std::initializer_list<std::pair<int, const char*>> changes)
    {
        QStringList fields = QStringLiteral("1,\"セルカのテーマ.mid\",1,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,2,0,0,0")
                                 .split(QLatin1Char(','));
        for (const auto& [field, value] : changes)
            fields[field - 1] = QString::fromUtf8(value);
        WriteSettings(fields.join(QLatin1Char(',')));
    }

    QString IniPath() const { return folder_ + QStringLiteral("/Selka.ini"); }

    // A main window with doubles for the windows that it shows.
    frmMain& NewWindow()
    {
        window = std::make_unique<frmMain>();
        frmMain::OwnedWindows doubles;
        doubles.best = [this]() -> tk::Form& { return best; };
        doubles.worst = [this]() -> tk::Form& { return worst; };
        doubles.rank = [this]() -> tk::Form& { return rank; };
        doubles.intro = [this]() -> tk::Form& { return intro; };
        doubles.about = [this]() -> tk::Form& { return about; };
        doubles.newPref = [this] { return std::make_unique<WindowDouble>("pref", shown); };
        window->SetOwnedWindows(std::move(doubles));
        return *window;
    }

    // A window shown, activated and with the keyboard focus.
    frmMain& ShownWindow()
    {
        frmMain& main = NewWindow();
        main.Show();
        Activate();
        return main;
    }

    // Makes the main window the active window again. A desktop's window manager does this when a
    // modal window of it closes; the offscreen platform has none.
    void Activate()
    {
        QWidget* top = window->Window();
        QApplication::setActiveWindow(top);
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    }

    // The main window's control with the focus (also while another window is active).
    QWidget* Focused() const { return window->Window()->focusWidget(); }

    // A key as the user types it: to the control with the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = Focused() ? Focused() : window->Window();
        QTest::keyClick(target, key, modifiers);
    }

    static QString DateText(tk::DateValue day) { return tk::FormatDate(day, u"yyyy/m/d"); }

    QString folder_;
    std::unique_ptr<QTemporaryDir> temporary_;
    tk::MciBackend* previousMci_ = nullptr;

public:
    RecordingMci mci;
    std::vector<QString> messages;
    std::vector<int> messageStyles;
    std::vector<QString> opened;
    std::vector<std::string> shown;
    WindowDouble best{"best", shown};
    WindowDouble worst{"worst", shown};
    WindowDouble rank{"rank", shown};
    WindowDouble intro{"intro", shown};
    WindowDouble about{"about", shown};
    std::unique_ptr<frmMain> window;
};

}  // namespace main_window_test
