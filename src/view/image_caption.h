#pragma once
// What a picture of the curves says of where it comes from, printed under the plot: a picture
// passed on by mail or pasted into a report still names its export, its run and their dates,
// and the start of the export's SHA-256, which the journal and the protocols give in full.

#include <QDateTime>
#include <QStringList>

#include "model/run_model.h"

namespace kt {

// The hex digits of the export's SHA-256 that a picture shows.
constexpr qsizetype CAPTION_SHA256_DIGITS = 16;
// The longest name or date from the file that a caption shows, in characters; a longer one
// ends in "…", so that no name can push the caption wider than the plot.
constexpr qsizetype CAPTION_VALUE_LENGTH = 60;

// The lines "Файл: NAME"; "Запуск: RUN    Дата запуска: DATE" (the RDML run, else the
// experiment the export's header names, as "Эксперимент: …"; a part the file does not give is
// left out, and the line when it gives neither); "SHA-256 файла: PREFIX…    Изображение
// создано: DD.MM.YYYY HH:MM" at `made_at`. Names are shown as visible text.
QStringList image_caption(const RunModel& model, const QDateTime& made_at);

}  // namespace kt
