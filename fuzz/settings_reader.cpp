// Arbitrary bytes as Selka.ini: every setting must stay within its range, and a file written from
// the result must read back to the same settings.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "main_window/settings_file.h"
#include "shared/modselka.h"
#include "toolkit/runtime/ansi_code_page.h"

namespace {

bool within(int32_t value, int32_t maximum)
{
    return value >= 0 && value <= maximum;
}

bool allInRange()
{
    using namespace modSelka;
    bool ok = within(gBGM, 1) && within(g効果音, 1) && within(gデザイン, 5) && within(gアニメセルカ, 1) &&
              within(gアニメ星, 1) && within(g最高表示, 1) && within(g最悪表示, 1) && within(gスピード, 3) &&
              within(g明日, 1) && within(g自動実行, 1) && within(g自動終了, 1);
    for (int sign = 1; sign <= kSignCount; ++sign)
        ok = ok && within(g注目星座[sign], 1);
    return ok;
}

// A name survives a write and a read when it holds no quote or line end and the code page has it.
bool nameSurvivesAWrite(const QString& name)
{
    return !name.contains(u'"') && !name.contains(u'\r') && !name.contains(u'\n') &&
           tk::FromAnsi(tk::ToAnsi(name)) == name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    modSelka::設定既定値();
    SettingsFile::設定解析(QByteArrayView(data, qsizetype(size)));
    if (!allInRange())
        std::abort();

    if (nameSurvivesAWrite(modSelka::g曲名)) {
        const QByteArray written = SettingsFile::設定テキスト();
        modSelka::全変数初期化();
        SettingsFile::設定解析(written);
        if (SettingsFile::設定テキスト() != written)
            std::abort();
    }
    return 0;
}
