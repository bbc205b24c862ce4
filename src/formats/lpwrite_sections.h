// The pieces of the LP writer shared by its files: the line buffer that
// breaks long lines before a token, the formatters of names, labels, senses
// and terms, the call's context with the names every section uses, and the
// section writers. The driver (lpwrite_problem.cpp) decides which sections
// are written; each section writer prints its own lines, reports its own
// failure on the error channel and returns it negated.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnchannel;
struct vrnallocator;

// A line is broken before a token that would bring it to this many bytes.
constexpr int64_t kLpLineLimit = 80;
// Names are copied to at most this many bytes.
constexpr int kLpNameMax = 255;
// Labels are padded to the longest name plus 2, but never wider than this.
constexpr int64_t kLpLabelMax = 32;
constexpr size_t kLpLineBytes = 2048;
constexpr size_t kLpScratchBytes = 1024;

// The line being built. Tokens are at most a few hundred bytes and lines
// break near 80, so a line never reaches kLpLineBytes.
struct vrnlinebuf {
  vrnchannel* channel;  // where finished lines go; not owned
  char* line;           // kLpLineBytes; not kept NUL-terminated
  char* scratch;        // kLpScratchBytes; room to build a token
  int64_t indent;       // blanks that start every continuation line
  int64_t length;       // bytes of line in use
  int32_t comment;      // non-zero: every emitted line starts with "\"
};

// A new empty buffer; 1001 with nothing allocated and *out NULL.
int linebuf_create(vrnenv* env, vrnchannel* channel, int64_t indent, vrnlinebuf** out);
// The token of len bytes has been written at line + length: grows the line
// by it, or, when the line would reach the limit and holds more than the
// indent, prints the line without it and starts a new one with indent blanks
// and the token. Returns the new length.
int64_t linebuf_append(vrnlinebuf* lb, int64_t len);
// Copies the token to the end of the line and appends it.
int64_t linebuf_add(vrnlinebuf* lb, const char* token, int64_t len);
// Prints a non-empty line with its line feed ("\" first with the comment
// flag) and empties it.
void linebuf_flush(vrnlinebuf* lb);
void linebuf_free(vrnenv* env, vrnlinebuf** lb);  // NULL or *lb NULL: nothing
void linebuf_set_comment(vrnlinebuf* lb, int flag);

// Copies name (NULL reads as empty) to at most 255 bytes, never ending inside
// a UTF-8 character; terminates dst and returns the bytes copied.
int lpwrite_copy_name(char* dst, const char* name);
// " " + name + ":" padded with blanks to width; returns its length.
int lpwrite_label(char* dst, int64_t width, const char* name);
// "  = " for 'E' and 'R', " >= ", " <= ", " => " ('g'), " =< " ('l'), else
// "  ? "; returns 4.
int lpwrite_sense_text(char* dst, char sense);
// The sense and the right-hand side as one token; 0 or the formatter's status.
int lpwrite_sense_rhs(vrnallocator* alloc, int datacheck, vrnlinebuf* lb, char sense,
                      double value);
// One term into out: " -" for a coefficient not >= 0, " +" for others unless
// *first is clear (then no sign); the magnitude unless it is within 1e-13 of
// 1; then " " and the name. Sets *first; *status 0 or the formatter's.
// Returns the length.
int lpwrite_term(vrnallocator* alloc, char* out, int datacheck, const char* name, int* first,
                 int* status, double coef);
// Each entry as a term token; an index at or beyond ncols is the range
// variable of the row: "Rg" + rowname. *first carries over between calls.
int lpwrite_linear_terms(vrnallocator* alloc, int datacheck, vrnlinebuf* lb, int32_t ncols,
                         const int32_t* ind, const double* val, int64_t count,
                         const char* const* colnames, const char* rowname, int* first);
// Label width of a list: longest name in characters + 2, at most 32.
int64_t lpwrite_label_width(const char* const* names, int64_t first, int64_t last);

// What every section reads: the problem after pending changes are merged and
// one name for every item of every kind (stored, mended or generated).
struct lpwrite_ctx {
  vrnenv* env;
  vrnlp* lp;
  vrnchannel* chan;               // the output
  int datacheck;                  // VRN_PARAM_DATACHECK
  int32_t cols;                   // structural columns
  int32_t tcols;                  // structural plus one range variable per ranged row
  const char* const* colnames;    // cols names
  const char* const* rownames;    // one per row
  const char* const* objnames;    // one per objective
  const char* const* sosnames;    // one per SOS set
  const char* const* qcnames;     // one per quadratic constraint
  const char* const* indnames;    // one per indicator constraint
  const char* const* pwlnames;    // one per piecewise-linear constraint
  const char* const* cutnames;    // one per user cut
  const char* const* lazynames;   // one per lazy constraint
};

// Name of column j in the Bounds and SOS sections: its name, or for a range
// variable "Rg" + the name of its row. Written into out (kLpScratchBytes).
const char* lpwrite_col_name(const lpwrite_ctx& ctx, int32_t j, char* out);

// One row line: the label padded to width, the terms (a column index at or
// beyond ctx.cols is the range variable "Rg" + name), sense and right-hand
// side, flushed. A failure in the terms leaves the line unprinted; one in
// the right-hand side prints what was built. 0 or the unreported status.
int lpwrite_row_line(const lpwrite_ctx& ctx, vrnlinebuf* lb, int64_t width, const char* name,
                     const int32_t* ind, const double* val, int64_t count, char sense,
                     double rhs);

struct vrnrowset;

// Section writers; each reports a failure itself and returns it negated.
int lpwrite_objectives(const lpwrite_ctx& ctx);
// The quadratic part of the first objective as one bracketed expression
// ending " ] / 2", " +" first when *first is clear (a term came before);
// clears *first when anything was written. 0 or the formatter's status.
int lpwrite_quad_objective(const lpwrite_ctx& ctx, vrnlinebuf* lb, int* first);
int lpwrite_rows(const lpwrite_ctx& ctx, int32_t first, int32_t last, int comment);
// The rows of a user-cut or lazy-constraint set (no header), one name each.
int lpwrite_cut_rows(const lpwrite_ctx& ctx, const vrnrowset* set, const char* const* names);
int lpwrite_qconstrs(const lpwrite_ctx& ctx);
int lpwrite_bounds(const lpwrite_ctx& ctx);
// Columns whose letter is in letters, under header (nothing without one).
int lpwrite_col_types(const lpwrite_ctx& ctx, const char* letters, const char* header);
int lpwrite_sos(const lpwrite_ctx& ctx);

// Reports status (positive, unreported) on the error channel and returns it
// negated; 0 stays 0, a negated one is passed on.
int lpwrite_report(vrnenv* env, int status);

// ---- Names for one call (lpwrite_names.cpp) ----

#include <memory_resource>
#include <vector>

// The names the sections write, one array per kind, and the text of every
// name made for the call. Built in the environment's memory, released with
// the record; the problem's own names are never changed.
struct lpwrite_names {
  std::pmr::monotonic_buffer_resource arena;  // text of mended and generated names
  std::pmr::vector<const char*> cols, rows, objs, sos, qcs, inds, pwls, cuts, lazys;
  explicit lpwrite_names(std::pmr::memory_resource* upstream)
      : arena(upstream), cols(upstream), rows(upstream), objs(upstream), sos(upstream),
        qcs(upstream), inds(upstream), pwls(upstream), cuts(upstream), lazys(upstream) {}
};

// Fills names for the mode (vrnlpnamemode): stored names, mended while
// hidden parameter 1105 is 1, with one warning when any list was mended;
// generated names with their notices where a kind has none (every kind in
// the generic modes); annotated column names in mode 2. 0, 1235 (the file
// encoding has no converter to test names against, or a name is not UTF-8),
// 1001. Throws std::bad_alloc when the arena cannot grow.
int lpwrite_prepare_names(vrnenv* env, vrnlp* lp, int mode, lpwrite_names* names);
