#pragma once
// How names reach message fields: quoted and unquoted lists, and target labels.

#include <QString>
#include <QStringList>

namespace kt {

// Each name in straight double quotes, joined by ", ".
QString quoted_list(const QStringList& names);
// The names joined by ", ".
QString unquoted_list(const QStringList& names);
// The report labels of the FAM keys among `targets`, in canonical order.
QStringList report_labels_in_etalon_order(const QStringList& targets);

}  // namespace kt
