// The LP reader's row and quadratic-bracket state machines: one line of an
// objective or a constraint at a time, parsed into a problem-assembly buffer
// (the row's entries are appended at its nonzero count as they are read and
// the row is completed at its right-hand side) and a quadratic term list. The
// state kept between calls lets a row, a term or a bracket continue on the
// next line. Errors are printed with the line number and returned negated;
// memory failures return 1001 unprinted.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;
struct vrnreadbuf;
struct vrnlpqterms;

// Row states.
enum : int {
  kRowStart = 0,
  kRowAfterSign = 2,
  kRowPending = 3,  // a coefficient read, its name expected on the next line
  kRowAfterTerm = 4,
  kRowAfterSense = 5,
  kRowComplete = 6,
  kRowError = 7,
  kRowSenseSign = 9,  // a sense and a sign read, the number expected
  kRowAfterName = 10,
  kRowArrow = 11,  // an indicator arrow read after the right-hand side
};

// Quadratic bracket states; kQuadClosed when no bracket is open.
enum : int {
  kQuadClosed = -1,
  kQuadTerm = 0,
  kQuadOpened = 1,
  kQuadAfterSign = 2,
  kQuadPending = 3,
  kQuadAfterName = 4,
  kQuadAfterTerm = 5,
  kQuadPower = 6,
  kQuadTimes = 8,
  kQuadClosedBracket = 9,
  kQuadDivide = 10,
};

struct lprow_state {
  int state;          // row state
  char sign;          // last sign, '+' or '-'
  int64_t sign_line;  // line of that sign, for the two-line messages
  double pending;     // coefficient waiting for its name (state kRowPending)
  int opened;         // the row's begin is set and its per-row entries have room
  int named;          // the open row's name is already in the name store
  int labelled;       // that name was written before a colon
  int indtype;        // arrow read: 1 "->", 2 "<-", 3 "<->"
  int quad;           // bracket state, kQuadClosed when none is open
  char bracket_sign;  // sign written before the open bracket
  char term_sign;     // sign of the quadratic term being read
  int32_t qcol;       // first column of the quadratic term being read
  double qcoef;       // its coefficient
  int has_quad;       // the open row has a quadratic part
  int deprecated;     // a bracket of the objective closed without "/ 2"
};

// True when byte c has any of the class bits.
inline bool lp_has_class(const uint32_t* classes, char c, uint32_t bits) {
  return (classes[static_cast<unsigned char>(c)] & bits) != 0;
}

// Marks the row as failed when rc is a printed (negative) status; returns rc.
inline int lprow_fail(lprow_state* st, int rc) {
  if (rc < 0) st->state = kRowError;
  return rc;
}

// A fresh state: start of a row, sign '+', no bracket.
void lprow_state_init(lprow_state* st);

// Advances the row in buf over text from *pos. is_objective: senses are
// errors and the row is completed by lpread_close_objective; allow: quadratic
// brackets and indicator arrows are accepted. On return *pos is -1 when the
// line is used up, or the position after "[" (st->quad open: continue with
// lpread_quad_step) or after an arrow (st->state kRowArrow). With
// buf->multiobj set the line that opens an objective holds its name and
// attributes. 0, a negated printed status (st->state kRowError), or 1001/1012.
int lpread_row_step(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                    vrnnames* columns, int is_objective, int allow, vrnreadbuf* buf, char* scratch,
                    lprow_state* st, int64_t* pos);

// Advances an open bracket over text from *pos, appending terms to quad. On
// return *pos is -1 when the line is used up, or where linear parsing resumes
// (st->quad kQuadClosed). Statuses as lpread_row_step.
int lpread_quad_step(vrnenv* env, const char* text, int64_t line, const uint32_t* classes,
                     vrnnames* columns, int is_objective, vrnlpqterms* quad, char* scratch,
                     lprow_state* st, int64_t* pos);

// Completes the open objective of buf with constant as its offset, giving it
// a default name when it has none. 0, 1001, 1012.
int lpread_close_objective(vrnenv* env, vrnreadbuf* buf, lprow_state* st, double constant);

// Drops the open (incomplete) row of buf: its entries and, when it was
// added, its name.
void lpread_drop_open_row(vrnreadbuf* buf, lprow_state* st);

// Parses the attributes of a multi-objective line (blanks removed):
// "priority=", "weight=", "abstol=", "reltol=" in any case and order. The
// outputs keep their values for attributes not given. Errors printed and
// negated: 1488, 1615, 1618, 1434, 1435, 1810.
int lpread_objective_attrs(vrnenv* env, int64_t line, const char* text, const uint32_t* classes,
                           int* priority, double* weight, double* abstol, double* reltol);
