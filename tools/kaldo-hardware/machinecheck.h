// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_MACHINECHECK_H
#define KALDO_HARDWARE_MACHINECHECK_H

// What the checker finds in machine descriptions and timelines. check says
// it; the commands that write machine descriptions (fake, replay) refuse a
// change that would make the checker find an error.

#include "machinedescription_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

struct Finding {
    int line = 0; ///< 0: the fault has no place in the text (a file that cannot be read)
    int column = 0;
    bool error = true;
    QString message;
    /** What to write in place of the text the finding points at; empty when nothing is suggested. */
    QString suggestion;
};

/**
 * What the checker finds in the machine description @p content, in the
 * order of the text; a document that does not load is one error.
 */
QList<Finding> checkMachine(const QByteArray &content);

/**
 * What it finds in the machine description file @p path, read as the
 * library reads it; @p content gets its bytes. A file that cannot be read
 * is one error with line 0.
 */
QList<Finding> checkMachineFile(const QString &path, QByteArray *content = nullptr);

/**
 * What it finds in the timeline @p content. With @p machine (the machine
 * description the timeline starts from), each step is judged against the
 * devices present at its time as well.
 */
QList<Finding> checkTimeline(const QByteArray &content, const Kaldo::Backends::Fake::MachineDescription *machine = nullptr);

/** The errors of @p after that @p before does not have (compared by message). */
QList<Finding> newErrors(const QList<Finding> &before, const QList<Finding> &after);

#endif
