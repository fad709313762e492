/*
 * Builds one HL7 message for each sample that lis_results gives for the run. hl7_messages works
 * out the time stamp and the run's warnings once; sample_message then writes the segments in order
 * and hands each answered call to add_call for its OBX group. Segment places values by field
 * number and escapes nothing, so outside text must pass through hl7_escaped, coded or name_field
 * before it is set. hl7_refusal is a separate check of the names, which hl7_messages does not make
 * itself.
 */
#include "results/hl7_results.h"

#include <QStringList>
#include <algorithm>
#include <string_view>

#include "messages/status_sink.h"
#include "model/visible_text.h"
#include "results/lis_results.h"
#include "results/names_written_alike.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Set unescaped as MSH-2, because it declares the delimiters; it must stay in step with DELIMITERS
// in hl7_escaped.
const QString ENCODING_CHARACTERS = u"^~\\&"_s;
// Must stay above the coded values that copy it: constants in one source file are initialised from
// top to bottom.
const QString LOCAL = u"L"_s;
const CodedValue TEST_CODE{u"KT-KRAS-NRAS-BRAF"_s, u"Мутации генов KRAS, NRAS, BRAF"_s, LOCAL};
const CodedValue O_MEAN_CODE{u"KT-CQ-O"_s, u"Cq мишени O, среднее"_s, LOCAL};
const CodedValue WELL_CODE{u"KT-WELL"_s, u"Лунка"_s, LOCAL};
const CodedValue DCQ_CODE{u"KT-DCQ"_s, u"ΔCq повтора к мишени O"_s, LOCAL};
const CodedValue PKO_DCQ_CODE{u"KT-DCQ-PKO"_s, u"ΔCq PKO"_s, LOCAL};
const QString FINAL = u"F"_s;
const QString NOT_OBTAINED = u"X"_s;  // no value could be obtained (OBX-11, OBR-25)

// One segment's fields by their HL7 number, each already escaped.
class Segment {
  public:
    explicit Segment(QString id) : id_(std::move(id)) {}

    // Numbers count from 1, as in HL7. The list grows to the highest number set and skipped fields
    // stay empty: an OBX with fields 1 to 5 and 11 has six separators between OBX-5 and OBX-11.
    Segment& set(int number, const QString& field) {
        if (fields_.size() < number) {
            fields_.resize(number);
        }
        fields_[number - 1] = field;
        return *this;
    }

    // MSH-1 is the field separator itself: the text goes on with MSH-2.
    QString text() const {
        const QStringList fields = id_ == u"MSH" ? fields_.mid(1) : fields_;
        return id_ + u'|' + fields.join(u'|') + u'\r';
    }

  private:
    QString id_;
    QStringList fields_;
};

// Escapes the parts before joining them, so the two carets added here stay separators while a
// caret inside a part becomes \S\.
QString coded(const CodedValue& value) {
    return hl7_escaped(value.code) + u'^' + hl7_escaped(value.text) + u'^' +
           hl7_escaped(value.system);
}

// The conversion to UTC is what makes the constant offset true: 15:30 at UTC+3 is written as
// 123000+0000.
QString hl7_time(const QDateTime& time) {
    return time.toUTC().toString(u"yyyyMMddHHmmss"_s) + u"+0000"_s;
}

// Escaping comes last, so that it covers whatever visible_text returns. hl7_refusal compares names
// through this same function, so a change here alters the messages and the check together.
QString name_field(const QString& name) {
    return hl7_escaped(visible_text(name));
}

// The QC warnings of the run that the protocols print above their results, in the status
// catalogue's words.
QStringList run_warnings(const RunModel& model) {
    QStringList out;
    for (const auto& [raised, code] :
         {std::pair{model.NO_NTC_OCCURRED, NO_NTC_FOUND_ERROR},
          std::pair{model.NO_REPETITIONS_PKO_OCCURRED, NO_REPETITION_FOR_QC}}) {
        if (raised) {
            StatusPanes panes;
            output_error_message(panes, {.error = code});
            out.append((panes.samples + panes.qc).trimmed());
        }
    }
    return out;
}

class Message {
  public:
    void add(const Segment& segment) { text_ += segment.text(); }

    void add_observation(const QString& type, const CodedValue& what, const QString& sub_id,
                         const QString& value, const QString& status = FINAL) {
        add(Segment(u"OBX"_s)
                .set(1, QString::number(++observations_))
                .set(2, type)
                .set(3, coded(what))
                .set(4, sub_id)
                .set(5, value)
                .set(11, status));
    }

    // Without a value OBX-5 stays empty and OBX-11 reads X instead of F. add_call tests the O mean
    // and the PKO ΔCq beforehand, so only a replicate's ΔCq can arrive here empty.
    void add_number(const CodedValue& what, const QString& sub_id,
                    const std::optional<double>& value) {
        add_observation(u"NM"_s, what, sub_id, value ? lis_number(*value) : QString(),
                        value ? FINAL : NOT_OBTAINED);
    }

    const QString& text() const { return text_; }

  private:
    QString text_;
    int observations_ = 0;
};

// Needs call.answer to be set, since it is dereferenced without a test; sample_message passes only
// such calls.
void add_call(Message& message, const LisCall& call, int group) {
    const QString sub_id = QString::number(group);
    if (call.gene) {
        message.add_observation(u"CWE"_s, LOINC_GENE_STUDIED, sub_id, coded(*call.gene));
    }
    // The catalogue key and label; the region's coordinates as the original text (CWE-9).
    message.add_observation(
        u"CWE"_s, LOINC_MUTATIONS_TESTED, sub_id,
        coded({call.key, call.label, LOCAL}) + u"^^^^^^"_s + hl7_escaped(call.region));
    message.add_observation(u"CWE"_s, LOINC_VARIANT_ASSESSMENT, sub_id, coded(*call.answer));
    if (call.o_mean) {
        message.add_number(O_MEAN_CODE, sub_id, call.o_mean);
    }
    for (qsizetype r = 0; r < call.replicates.size(); ++r) {
        // Ties a well to its ΔCq: the second replicate of group 3 gets 3.2 in both OBX segments.
        const QString replicate_id = sub_id + u'.' + QString::number(r + 1);
        message.add_observation(u"ST"_s, WELL_CODE, replicate_id,
                                name_field(call.replicates[r].well));
        message.add_number(DCQ_CODE, replicate_id, call.replicates[r].dcq);
    }
    if (call.pko_dcq) {
        message.add_number(PKO_DCQ_CODE, sub_id, call.pko_dcq);
    }
}

QString sample_message(const RunModel& model, const LisSample& sample, const QString& control_id,
                       const QString& time, const QStringList& warnings) {
    const QString version = hl7_escaped(QString::fromUtf16(PROGRAM_VERSION));
    const QString name = name_field(sample.sample);
    // One answered call is enough for F in OBR-25. A sample without any still gets its message,
    // with X there and no OBX segments.
    const bool reported = std::any_of(sample.calls.cbegin(), sample.calls.cend(),
                                      [](const LisCall& call) { return call.answer.has_value(); });
    Message message;
    // MSH-18 declares the character set, so it has to agree with the toUtf8 call in hl7_messages.
    message.add(Segment(u"MSH"_s)
                    .set(2, ENCODING_CHARACTERS)
                    .set(3, hl7_escaped(QString::fromUtf16(PROGRAM_NAME)))
                    .set(7, time)
                    .set(9, u"ORU^R01^ORU_R01"_s)
                    .set(10, control_id)
                    .set(11, u"P"_s)
                    .set(12, u"2.5"_s)
                    .set(18, u"UNICODE UTF-8"_s));
    message.add(Segment(u"SFT"_s)
                    .set(1, hl7_escaped(QString::fromUtf16(PROGRAM_NAME)))
                    .set(2, version)
                    .set(3, hl7_escaped(QString::fromUtf16(PROGRAM_NAME)))
                    .set(4, version));
    message.add(Segment(u"OBR"_s)
                    .set(1, u"1"_s)
                    .set(3, name)
                    .set(4, coded(TEST_CODE))
                    .set(20, hl7_escaped(model.export_sha256))
                    .set(21, name_field(model.rdml_choice))
                    .set(22, time)
                    .set(25, reported ? FINAL : NOT_OBTAINED));
    for (qsizetype w = 0; w < warnings.size(); ++w) {
        message.add(Segment(u"NTE"_s)
                        .set(1, QString::number(w + 1))
                        .set(2, LOCAL)
                        .set(3, hl7_escaped(warnings[w])));
    }
    // Counts answered calls only, so sub-IDs have no gaps: if the second of three calls has no
    // answer, the other two get 1 and 2.
    int group = 0;
    for (const LisCall& call : sample.calls) {
        if (call.answer) {
            add_call(message, call, ++group);
        }
    }
    message.add(Segment(u"SPM"_s).set(1, u"1"_s).set(2, name));
    return message.text();
}

}  // namespace

QString hl7_escaped(const QString& text) {
    // Paired with ESCAPES by position: '&' is at index 2 and yields T. Reordering one string alone
    // would swap the escapes.
    static constexpr std::u16string_view DELIMITERS = u"|^&~\\";
    static constexpr std::u16string_view ESCAPES = u"FSTRE";
    QString out;
    out.reserve(text.size());
    // A single pass over the source text, so the backslashes added to the output are not escaped
    // again.
    for (const QChar c : text) {
        if (const auto d = DELIMITERS.find(c.unicode()); d != std::u16string_view::npos) {
            out += u'\\';
            out += QChar(ESCAPES[d]);
            out += u'\\';
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += u"\\X"_s +
                   QString::number(uint(c.unicode()), 16).toUpper().rightJustified(2, u'0') + u'\\';
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray hl7_messages(const RunModel& model, const QDateTime& time) {
    const QList<LisSample> samples = lis_results(model);
    const QString stamp = hl7_time(time);
    const QString id_stem = time.toUTC().toString(u"yyyyMMddHHmmss"_s);
    const QStringList warnings = run_warnings(model);
    QString out;
    for (qsizetype s = 0; s < samples.size(); ++s) {
        // The sample's number, padded to four digits, keeps IDs apart within one call: the third
        // sample at 12:30:00 UTC gets an ID ending in 1230000003.
        const QString control_id = id_stem + QString::number(s + 1).rightJustified(4, u'0');
        out += sample_message(model, samples[s], control_id, stamp, warnings);
    }
    return out.toUtf8();
}

std::optional<QString> hl7_refusal(const RunModel& model) {
    return names_written_alike_refusal(model, name_field,
                                       {u"в сообщения HL7"_s, u"Сообщения HL7 не созданы"_s});
}

}  // namespace kt
