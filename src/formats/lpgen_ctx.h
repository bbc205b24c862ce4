/* The parse context of the generated LP reader and the C-callable layer its
 * generated scanner and parser use. The scanner and the parser are C units
 * made by flex and bison in the build tree; everything they call lives
 * behind the functions below, written in C++ with C linkage. The context's
 * first fields are the ones the C units touch; the collections the actions
 * fill stay behind `state`, which only the C++ side knows.
 *
 * Memory: token values and everything of the scanner and the parser stacks
 * come from the context's frame allocator, so a read that stops anywhere
 * (syntax error, fatal scanner error) frees them all with one release. */
#ifndef VARNO_FORMATS_LPGEN_CTX_H
#define VARNO_FORMATS_LPGEN_CTX_H

#include <setjmp.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct vrnenv;
struct vrntextstream;
struct lpgen_state;

typedef struct vrnlpgenctx {
  int section;               /* 0 constraints, 1 lazy constraints, 2 user cuts; -1 before */
  int status;                /* first failure of an action or the scanner; 0 while well */
  int fatal;                 /* a fatal scanner error happened */
  int jump_armed;            /* fatal_jump holds a live return point */
  char fatal_message[128];   /* text of the fatal scanner error, NUL-terminated */
  jmp_buf fatal_jump;        /* set by lpgen_scan on every call */
  struct vrnenv* env;        /* allocation (through the frame), parameters, messages */
  struct vrntextstream* stream; /* the input */
  void* frame;               /* vrnallocator of the frame; owned by the driver */
  struct lpgen_state* state; /* collections the actions fill; owned by the driver */
} vrnlpgenctx;

/* Token values. A term is 'coefficient name'; a quadratic term holds its
 * coefficient (the product of both factors' coefficients) and its two
 * column names, second NULL for a square. */
typedef struct lpgen_term {
  double coef;
  char* name; /* frame memory, owned by the value */
  int len;    /* bytes of name */
} lpgen_term;

typedef struct lpgen_qterm {
  double coef;
  char* first;  /* owned */
  char* second; /* owned; NULL: the square of first */
} lpgen_qterm;

typedef struct lpgen_indicator {
  char* name; /* owned */
  int len;
  int complemented; /* the condition value is 0 */
  int type;         /* 1 "->", 2 "<-", 3 "<->" */
} lpgen_indicator;

typedef struct lpgen_rhs {
  char sense; /* 'L', 'G', 'E' */
  double value;
} lpgen_rhs;

/* ---- Frame memory (NULL when memory is short) ---- */
void* lpgen_alloc(vrnlpgenctx* ctx, size_t size);
void* lpgen_realloc(vrnlpgenctx* ctx, void* p, size_t size);
void lpgen_free(vrnlpgenctx* ctx, void* p); /* NULL accepted */
char* lpgen_strndup(vrnlpgenctx* ctx, const char* text, size_t len);

/* ---- Scanner support ---- */
/* Up to max bytes of input into buf (max >= 2); 0 at the end of the text or
 * after a stream failure, whose status becomes the context's. */
size_t lpgen_next_buffer(vrnlpgenctx* ctx, char* buf, size_t max);
/* Length of the unsigned number at text (digits, optional point and digits,
 * optional exponent that has digits); 0 when none starts there. */
size_t lpgen_number_span(const char* text);
/* Converts text[0 .. len) like every LP number. A value beyond the double
 * range prints the exponent message with line and sets the status; -1 then,
 * else 0. A tiny exponent gives 0. */
int lpgen_number(vrnlpgenctx* ctx, const char* text, size_t len, int line, double* value);
/* New values; NULL (nothing allocated) when memory is short. name is copied. */
lpgen_term* lpgen_term_new(vrnlpgenctx* ctx, double coef, const char* name, size_t len);
lpgen_indicator* lpgen_indicator_new(vrnlpgenctx* ctx, const char* name, size_t len,
                                     int complemented, int type);
/* Records a fatal scanner error and returns to lpgen_scan's entry. */
void lpgen_scan_fatal(vrnlpgenctx* ctx, const char* message);

/* ---- Generated scanner and parser (C units) ---- */
/* 0, or 1 with errno ENOMEM (no memory) or EINVAL (no address). */
int lpgen_scan_init(vrnlpgenctx* ctx, void** scanner);
void lpgen_scan_destroy(void* scanner);
int lpgen_scan_line(void* scanner);
const char* lpgen_scan_text(void* scanner);
/* 0 accepted, 1 rejected or an action failed, 2 stacks exhausted. */
int lpgen_parse(void* scanner, vrnlpgenctx* ctx);

/* ---- Parser support ---- */
void lpgen_report_error(void* scanner, vrnlpgenctx* ctx, const char* message);
/* Values the parser discards; kind tells which member of the value. */
void lpgen_destruct_string(vrnlpgenctx* ctx, char* p);
void lpgen_destruct_term(vrnlpgenctx* ctx, lpgen_term* t);
void lpgen_destruct_qterm(vrnlpgenctx* ctx, lpgen_qterm* q);
void lpgen_destruct_indicator(vrnlpgenctx* ctx, lpgen_indicator* ind);
/* A quadratic term of two factors (second NULL: a square); takes both term
 * values. NULL when memory is short. */
lpgen_qterm* lpgen_qterm_new(vrnlpgenctx* ctx, lpgen_term* first, lpgen_term* second);

/* ---- Grammar actions: each returns a status (0 well). Values passed in are
 * consumed (freed) whatever the outcome. ---- */
int lpgen_set_objsense(vrnlpgenctx* ctx, int sense);
int lpgen_set_objconst(vrnlpgenctx* ctx, double value);
int lpgen_end_objective(vrnlpgenctx* ctx);
int lpgen_sign_objective_quad(vrnlpgenctx* ctx, char sign);
int lpgen_add_term(vrnlpgenctx* ctx, lpgen_term* term);
int lpgen_add_name_term(vrnlpgenctx* ctx, char* name);
int lpgen_add_qterm(vrnlpgenctx* ctx, lpgen_qterm* term);
int lpgen_set_section(vrnlpgenctx* ctx, int section);
int lpgen_set_row_name(vrnlpgenctx* ctx, char* label); /* NULL: no name */
int lpgen_add_row(vrnlpgenctx* ctx, lpgen_rhs rhs);
int lpgen_begin_indicator(vrnlpgenctx* ctx, lpgen_indicator* ind);
int lpgen_add_indicator_row(vrnlpgenctx* ctx, lpgen_rhs rhs);
int lpgen_add_quad_row(vrnlpgenctx* ctx, char sign, lpgen_rhs rhs);
int lpgen_set_types(vrnlpgenctx* ctx, char letter);
int lpgen_bound_value_first(vrnlpgenctx* ctx, char sense, char* name, double value);
int lpgen_bound_name_first(vrnlpgenctx* ctx, char* name, char sense, double value);
int lpgen_bound_range(vrnlpgenctx* ctx, char sense1, char* name, char sense2, double value1,
                      double value2);
int lpgen_set_sos_type(vrnlpgenctx* ctx, char letter);
int lpgen_add_sos_set(vrnlpgenctx* ctx);
int lpgen_add_breakpoint(vrnlpgenctx* ctx, double x, double y);
int lpgen_add_pwl(vrnlpgenctx* ctx, char* result, char* argument, double preslope,
                  double postslope);
int lpgen_end_file(vrnlpgenctx* ctx);

#ifdef __cplusplus
}
#endif

#endif /* VARNO_FORMATS_LPGEN_CTX_H */
