// Error reporting: every status is reported once, where it arises (with a
// message that carries arguments; the code is then returned negated) or by the
// handler that every implementation wrapper calls on its way out.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "varno.h"

struct vrnenv;

// Status of a thread team that asked its run to abort; it has no table row
// and is never printed.
constexpr int kStatusTeamAbort = 9034;

// The handler: makes *status non-negative (a negative status was already
// printed where it arose). A positive status is printed on the error channel
// of a valid environment as "VARNO Error %5d: <text>.\n", except 9034 and,
// while hidden int parameter 1043 is 0, the quiet presolve codes. The status
// keeps its value otherwise. NULL status: nothing.
void err_report_status(vrnenv* env, int* status);

// Prints the message line of code on env's error channel, as the handler does
// for a code it does not keep quiet, without charging the tick counter.
// Nothing for an environment that is not valid.
void err_print_status_line(vrnenv* env, int code);

// "VARNO Error %5d: <text>.\n" for code in env's 1024-byte message buffer,
// meant as a printf format with the row's arguments; "Unknown error code %d.\n"
// (code filled in) for a code without a row. Overwritten by the next call.
// A NULL environment gets "".
const char* err_message_text(vrnenv* env, int code);

// The core of VRNgeterrorstring: writes the message line into buf (at least
// VRN_ERRORSTRING_SIZE bytes) and returns buf; for a code without a row it
// writes "VARNO Error %5d: Unknown error code.\n" and returns NULL.
char* err_message_into(int code, char* buf);

// Text of the table row for code, or NULL when the table has no row.
const char* err_table_text(int code);

// Number of rows of the table and the code of row i (0 <= i < count), so that
// tests and listings can walk the table.
int err_table_count(void);
int err_table_code(int i);

// Reports an empty dispatch slot through the environment's own dispatch record.
void api_report_unsupported(vrnenv* env, int code);
