/*
 * Builds the caption lines printed under a picture of the curves: the file, then the run, then the
 * checksum and creation time. Texts taken from the model pass through visible_text or
 * shown_run_date before caption_value cuts them, so the limit applies to what is printed. The run
 * line is left out when it has no parts, so the caption has two or three lines.
 */
#include "view/image_caption.h"

#include <QFileInfo>

#include "model/visible_text.h"
#include "view/run_date.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr auto CAPTION_GAP = u"    ";

// `text` within the caption's length, cut between characters and ended with "…" when cut.
QString caption_value(const QString& text) {
    if (text.size() <= CAPTION_VALUE_LENGTH) {
        return text;
    }
    // One place is kept for the "…": of 61 characters 59 stay, making 60 in all. If the 59th is
    // the first half of a surrogate pair, the cut moves back to 58, since half a pair is not a
    // character.
    qsizetype end = CAPTION_VALUE_LENGTH - 1;
    if (text.at(end - 1).isHighSurrogate()) {
        --end;
    }
    return text.left(end) + u'\u2026';
}

}  // namespace

QStringList image_caption(const RunModel& model, const QDateTime& made_at) {
    QStringList caption{u"Файл: "_s +
                        caption_value(visible_text(QFileInfo(model.loaded_file).fileName()))};
    QStringList run;
    if (!model.rdml_choice.isEmpty()) {
        run.append(u"Запуск: "_s + caption_value(visible_text(model.rdml_choice)));
    } else if (!model.export_run_info.experiment.isEmpty()) {
        run.append(u"Эксперимент: "_s +
                   caption_value(visible_text(model.export_run_info.experiment)));
    }
    if (!model.export_run_info.run_date.isEmpty()) {
        run.append(u"Дата запуска: "_s +
                   caption_value(shown_run_date(model.export_run_info.run_date)));
    }
    QStringList made;
    if (!model.export_sha256.isEmpty()) {
        made.append(u"SHA-256 файла: "_s + model.export_sha256.left(CAPTION_SHA256_DIGITS) +
                    u'\u2026');
    }
    made.append(u"Изображение создано: "_s + made_at.toString(u"dd.MM.yyyy HH:mm"_s));
    if (!run.isEmpty()) {
        caption.append(run.join(CAPTION_GAP));
    }
    caption.append(made.join(CAPTION_GAP));
    return caption;
}

}  // namespace kt
