// The whole-problem LP reader and its section readers. A read collects the
// model in reader-owned collections (lpread_model): columns by first
// appearance, objectives, constraints, user cuts, lazy constraints,
// indicator and quadratic constraints, bounds and types resolved per column,
// SOS sets and piecewise-linear definitions. The caller gets the whole
// model or nothing: on any failure everything is freed.
#pragma once

#include <stdint.h>

#include "formats/lpread.h"
#include "formats/lpread_rows.h"

struct vrnenv;
struct vrnchannel;
struct vrnnames;
struct vrnreadbuf;
struct vrnpwlbuf;
struct vrnlpqterms;
struct vrnqconstrset;
struct vrntextstream;

// Bound statements in the order written.
struct lpread_boundlist {
  int64_t count;
  int64_t capacity;
  int32_t* col;   // column of each statement
  char* kind;     // 'L' lower, 'U' upper, 'B' both
  double* value;  // +-1e20 for infinite
};

// Type declarations in the order written.
struct lpread_typelist {
  int64_t count;
  int64_t capacity;
  int32_t* col;
  char* kind;  // 'I' integer, 'B' binary, 'G' general, 'S' semi-continuous
};

struct lpread_model {
  int objsense;             // 1 minimise, -1 maximise
  vrnnames* columns;        // column j is name j; letter 'x', hash index
  vrnreadbuf* objectives;   // one row per objective; offsets hold constants
  int objective_labelled;   // 1: the single objective's name is its label, not a default
  vrnlpqterms* qobj;        // quadratic objective terms as written in the bracket
  vrnreadbuf* rows;         // constraints, letter 'c'
  vrnreadbuf* usercuts;     // letter 'u'
  vrnreadbuf* lazy;         // letter 'l'
  vrnreadbuf* indicators;   // kind 1, letter 'i'
  vrnqconstrset* qcons;     // quadratic constraints, names letter 'q'
  vrnlpqterms* qrow;        // quadratic terms of the constraint being read
  lpread_boundlist bounds;  // statements of the bounds section
  lpread_typelist types;    // declarations of the type sections
  vrnreadbuf* sos;          // kind 2, letter 's': members and weights
  vrnpwlbuf* pwl;           // piecewise-linear definitions, letter 'p'
  int32_t old_cols;         // columns of the problem constraints were added to
  int32_t ncols;            // columns covered by lb, ub, ctype
  double* lb;               // resolved lower bounds (0 unless stated)
  double* ub;               // resolved upper bounds (1e20 unless stated)
  char* ctype;              // 'C', 'I', 'B', 'S', 'N'
};

// 0 or 1001/1012/1234 with *out NULL and nothing left allocated.
int lpread_model_create(vrnenv* env, lpread_model** out);
void lpread_model_free(vrnenv* env, lpread_model** model);  // NULL accepted

// The state of one read.
struct lpread_ctx {
  vrnenv* env;
  vrntextstream* stream;
  lpread_linebuf* buf;
  uint32_t classes[256];
  int64_t line;           // physical lines read
  int console;            // errors take back their line and ask again
  vrnchannel* prompt;     // console prompts (may be NULL)
  int64_t name_warnings;  // unknown names in bounds, types and SOS
  int binary_warned;      // the binary-bounds warning was printed
  char scratch[kLpNameScratch];
  lpread_model* model;
};

// Reads a whole model from stream: the first keyword must open the
// objective (lines before it are skipped in a file, at the console only the
// first line counts: 1436 otherwise). console: a bad line is taken back,
// "Please reenter last line:\n" is printed on prompt and reading goes on.
// On success *out owns the model; on failure *out is NULL, the error was
// printed and its status is returned negated (1001 unprinted).
int lpread_problem(vrnenv* env, vrnchannel* prompt, vrntextstream* stream, int console,
                   lpread_model** out);

// Reads sections from the keyword code on, each reader returning the next
// keyword; returns the code that ended the sections (kLpEnd, kLpEndOfText,
// or a keyword out of order). *status as the section readers.
int lpread_section_loop(lpread_ctx* ctx, int code, int* status);
// Size limits (1431, 1432, 1433, printed and negated) and the repeated-name
// warnings of every list; row names are also checked against problem_rows
// (may be NULL). 0 or 1001.
int lpread_check_lists(lpread_ctx* ctx, const vrnnames* problem_rows);

// Reads constraints, cuts, lazy constraints, indicators, bounds, types, SOS
// and piecewise-linear definitions for the existing problem lp (no
// objective), from stream (console: a bad line is typed again) or, without
// one, from the file filename. Columns 0 .. old_cols - 1 of the model are the
// problem's; the names after them are new columns. Bounds and types stay as
// the entries written (lb, ub and ctype are not made); a binary declared for
// a new column without a bound entry adds the entry (column, 'U', 1). On
// success *out owns the model; on failure the status has been reported
// (1009 no valid problem, 1001, 1012, the read errors) and *out is NULL.
struct vrnlp;
int lpread_add_constraints(vrnenv* env, vrnchannel* prompt, vrnlp* lp, const char* filename,
                           vrntextstream* stream, lpread_model** out);

// Section readers: called with the section's first content in ctx->buf
// (possibly empty) and returning the next keyword code; a failure is
// returned in *status (printed, negated; or 1001).
int lpread_constraints(lpread_ctx* ctx, int code, int* status);
int lpread_bounds(lpread_ctx* ctx, int* status);
int lpread_types(lpread_ctx* ctx, int code, int* status);
int lpread_sos(lpread_ctx* ctx, int* status);
int lpread_pwl(lpread_ctx* ctx, int* status);

// Appends the bound entry (column, 'L'/'U'/'B', value). 0, 1001, 1012.
int lpread_add_bound(lpread_ctx* ctx, int column, char kind, double value);
// One bound statement (blanks removed) appended to the model's bounds.
int lpread_bound_line(lpread_ctx* ctx, const char* text);
// Resolves bounds and types into lb, ub and ctype. 0 or 1001.
int lpread_resolve_columns(lpread_ctx* ctx);

// Console support: the counts of every collection, restored after an error
// so that the bad line leaves no trace.
struct lpread_mark {
  int32_t ncols;
  int32_t rows[6];  // objectives, rows, usercuts, lazy, indicators, sos
  int64_t nnz[6];
  int32_t names[6];     // names in those buffers (an open row may have one)
  int32_t defaults[6];  // where their default names go on numbering
  int32_t qobj;
  int32_t qterms;
  int64_t bounds;
  int64_t types;
  int32_t pwl;
  int64_t pwl_points;
  int32_t pwl_names;
  int32_t pwl_default;  // default-name numbering of the piecewise-linear definitions
};
void lpread_mark_take(const lpread_model* model, lpread_mark* mark);
void lpread_mark_restore(lpread_model* model, const lpread_mark* mark);

// Prompt helpers for the console.
void lpread_prompt(lpread_ctx* ctx, const char* text);
// After an error at the console: takes back the line and asks again. 1 when
// the read may go on (console, printed error), 0 when the error ends it.
int lpread_console_recover(lpread_ctx* ctx, const lpread_mark* mark, int status);
// Counts an unknown or invalid name in bounds, types or SOS; the first 20
// are printed.
void lpread_name_warning(lpread_ctx* ctx, const char* name, int invalid);
