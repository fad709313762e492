// The caption a picture of the curves carries: the export, its run and their dates, the
// start of the export's SHA-256, whatever the file names.
#include "view/image_caption.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kt {
namespace {

RunModel run_of(const QString& file, const QString& choice, const ExportRunInfo& info) {
    RunModel model;
    model.loaded_file = file;
    model.rdml_choice = choice;
    model.export_run_info = info;
    model.export_sha256 = u"0123456789abcdef"_s + QString(48, u'f');
    return model;
}

// Verifies: REQ-WIN-006
TEST(ImageCaption, NamesTheExportItsRunTheDatesAndTheDigestsStart) {
    const QDateTime made(QDate(2027, 1, 2), QTime(10, 25));
    const QString made_line =
        u"SHA-256 файла: 0123456789abcdef…    Изображение создано: "
        u"02.01.2027 10:25"_s;
    const struct {
        const char* what;
        RunModel model;
        QStringList run_lines;  // the lines before the digest's
    } cases[] = {
        {"a text export's header",
         run_of(u"/d/abi7500_full_plate.txt"_s, {},
                {.instrument = u"7500"_s,
                 .experiment = u"Exp A"_s,
                 .run_date = u"2026-12-16T09:30:00"_s}),
         {u"Файл: abi7500_full_plate.txt"_s,
          u"Эксперимент: Exp A    Дата запуска: 16.12.2026 09:30"_s}},
        {"the RDML run chosen, in place of the experiment",
         run_of(u"/d/day.rdml"_s, u"Exp1/Run2"_s,
                {.instrument = {}, .experiment = u"Exp1"_s, .run_date = u"2026-12-16"_s}),
         {u"Файл: day.rdml"_s, u"Запуск: Exp1/Run2    Дата запуска: 16.12.2026"_s}},
        {"a file that says nothing of its run",
         run_of(u"plain.csv"_s, {}, {}),
         {u"Файл: plain.csv"_s}},
        {"hidden characters shown",
         run_of(u"/d/a\u202Etxt.exe"_s, u"Exp1/R\u200Bun"_s, {}),
         {u"Файл: a⟨U+202E⟩txt.exe"_s, u"Запуск: Exp1/R⟨U+200B⟩un"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(image_caption(c.model, made), c.run_lines + QStringList{made_line});
    }
}

// A name of any length keeps the caption within the plot: cut, and marked as cut.
// Verifies: REQ-WIN-006
TEST(ImageCaption, LongNamesAreCutAndMarked) {
    const QString emoji = u"\U0001F9EA"_s;
    const RunModel model =
        run_of(u"/d/"_s + QString(500, u'Я') + u".txt"_s, emoji.repeated(300), {});
    const QStringList caption = image_caption(model, QDateTime::currentDateTime());
    ASSERT_EQ(caption.size(), 3);
    EXPECT_EQ(caption[0], u"Файл: "_s + QString(CAPTION_VALUE_LENGTH - 1, u'Я') + u'…');
    EXPECT_EQ(caption[1], u"Запуск: "_s + emoji.repeated((CAPTION_VALUE_LENGTH - 2) / 2) + u'…');
}

}  // namespace
}  // namespace kt
