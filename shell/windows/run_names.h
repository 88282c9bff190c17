// The caption a run's report gets from its time.
#pragma once

#include <QDateTime>
#include <QString>

// "Отчет на " and the time as the abbreviated day name, the day, the month's
// name and the year, then in parentheses hours, minutes, seconds and
// milliseconds; the names in Russian.
QString ReportCaption(const QDateTime& time);
