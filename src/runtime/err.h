// Error reporting: every status is reported once, where it arises (with a
// message that carries arguments; the code is then returned negated) or by the
// handler that every implementation wrapper calls on its way out.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct vrnenv;

// The handler: makes *status non-negative; prints a positive status on the
// error channel of a valid environment as "VARNO Error %5d: <text>.\n".
void err_report_status(vrnenv* env, int* status);

// "VARNO Error %5d: <text>.\n" for code in env's message buffer, meant as a
// printf format; "Unknown error code %d.\n" for a code without a row.
const char* err_message_text(vrnenv* env, int code);

// The core of VRNgeterrorstring: writes the message line into buf (at least
// VRN_ERRORSTRING_SIZE bytes); NULL for a code without a row.
char* err_message_into(int code, char* buf);

// Text of the table row for code, or NULL when the table has no row.
const char* err_table_text(int code);

// Reports an empty dispatch slot through the environment's own dispatch record.
void api_report_unsupported(vrnenv* env, int code);
