// The collections behind the generated LP reader's parse context: the model
// record the read hands back (the same record the hand-written reader
// fills) and the working lists of the expression, set or definition being
// read. Shared by the driver, the grammar actions and the scanner support.
#pragma once

#include <stdint.h>

#include "formats/lpgen_ctx.h"

struct lpread_ctx;
struct lpread_model;
struct vrnlpterms;
struct vrnlpqterms;
struct vrnlppoints;

struct lpgen_state {
  lpread_model* model;   // handed to the caller on success, else freed
  lpread_ctx* shared;    // env and model for the hand reader's bound and column helpers
  vrnlpterms* terms;     // linear terms, set members or type names being read
  vrnlpqterms* qterms;   // quadratic terms of the open bracket
  vrnlppoints* points;   // breakpoints of the open definition
  char* pending_name;    // label before the current row, set or definition; frame memory
  char* objective_name;  // the objective's label; frame memory
  double objconst;       // constant of the objective
  int objective_closed;  // the objective row is in the model
  int indicator_column;  // column of the open indicator condition
  int indicator_type;    // its type, negative when the condition value is 0
  char sos_type;         // '1' or '2' for the open set
  char carry[8];         // decoded input that did not fit the scanner's last request
  int carry_len;
};

// The state of ctx.
inline lpgen_state* lpgen_state_of(vrnlpgenctx* ctx) { return ctx->state; }
