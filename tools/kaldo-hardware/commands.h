// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_COMMANDS_H
#define KALDO_HARDWARE_COMMANDS_H

// The subcommands; each returns the program's exit status.

#include "tool.h"

int runList(const Tool::Arguments &args);
int runDetails(const Tool::Arguments &args);
int runQuery(const Tool::Arguments &args);
int runMonitor(const Tool::Arguments &args);
int runCheck(const Tool::Arguments &args);
int runRecord(const Tool::Arguments &args);
int runMount(const Tool::Arguments &args);
int runUnmount(const Tool::Arguments &args);
int runEject(const Tool::Arguments &args);
int runFake(const Tool::Arguments &args);
int runReplay(const Tool::Arguments &args);

#endif
