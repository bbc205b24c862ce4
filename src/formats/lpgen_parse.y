/* Grammar of the generated LP reader: the objective, any number of
 * constraint, lazy-constraint and user-cut sections, then at most one each
 * of bounds, binaries, generals (or integers), semi-continuous, SOS and
 * piecewise-linear sections in this order, then "end". The actions hand
 * every value to the C++ action layer, which consumes it; a failing action
 * or a status the scanner set ends the parse after one report. There is no
 * error recovery: the first token no rule takes ends the read. */

%define api.pure full
%define api.prefix {VRNPLP}
/* Token codes as TOK_*: the bare prefix would give the error token the name
 * of the error function. */
%define api.token.prefix {TOK_}
%lex-param {void* scanner}
%parse-param {void* scanner} {vrnlpgenctx* ctx}
/* A first constraint section reads either as the only one or as one added
 * to none; the shift taken for its three keywords gives the same result. */
%expect 3

%code requires {
#include "formats/lpgen_ctx.h"
}

%union {
  int ival;
  double dval;
  char letter;
  char* str;
  lpgen_term* term;
  lpgen_qterm* qterm;
  lpgen_indicator* ind;
  lpgen_rhs rhs;
  struct {
    double x;
    double y;
  } point;
}

%code {
#include <string.h>

int lpgen_scan(VRNPLPSTYPE* value, void* scanner);
#define VRNPLPlex lpgen_scan
#define VRNPLPerror lpgen_report_error

/* Stacks: 200 entries at first, doubled up to 10000, from the frame. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
#define YYMALLOC(size) lpgen_alloc(ctx, (size))
#define YYFREE(p) lpgen_free(ctx, (p))

/* A failed action, or a status the scanner set, ends the parse. */
#define LPGEN_CHECK()                                  \
  do {                                                 \
    if (ctx->status != 0) {                            \
      lpgen_report_error(scanner, ctx, "syntax error"); \
      YYABORT;                                         \
    }                                                  \
  } while (0)
#define LPGEN_RUN(call)                                 \
  do {                                                  \
    const int lpgen_rc_ = (call);                       \
    if (lpgen_rc_ != 0 && ctx->status == 0) ctx->status = lpgen_rc_; \
    LPGEN_CHECK();                                      \
  } while (0)
/* A value the scanner or an action could not make. */
#define LPGEN_NEED(value)                                  \
  do {                                                     \
    if ((value) == NULL && ctx->status == 0) ctx->status = 1001; \
    LPGEN_CHECK();                                         \
  } while (0)

static double lpgen_signed(char sign, double value) { return sign == '-' ? -value : value; }
}

%token END_KW 258 SUBJECT_TO 259 LAZY_KW 260 USERCUTS_KW 261 BOUNDS_KW 262
%token <letter> GENERAL_KW 263
%token BINARY_KW 264 SEMI_KW 265 SOS_KW 266 S1_KW 267 S2_KW 268 PWL_KW 269 NEWLINE 270
%token LE 271 GE 272 PLUS_INF 273 MINUS_INF 274
%token <str> FREE_KW 275
%token EQUALS 276 MINUS 277 PLUS 278
%token TIMES 279 LBRACKET 280 RBRACKET_HALF 281 RBRACKET 282 SQUARE 283 OTHER 284
%token <ival> OBJSENSE 285
%token <dval> NUMBER 286
%token <str> NAME 287 LABEL 288
%token <term> TERM 289 WEIGHTED_NAME 290
%token <ind> INDICATOR 291
%token <point> BREAKPOINT 292
%token UNUSED_TOKEN 293

%type <letter> sense sign sign_after generals_head
%type <dval> number slope_number slope argument_slope bound_value
%type <str> variable argument
%type <term> linear_term
%type <qterm> quad_term product square
%type <rhs> rhs

%destructor { lpgen_destruct_string(ctx, $$); } <str>
%destructor { lpgen_destruct_term(ctx, $$); } <term>
%destructor { lpgen_destruct_qterm(ctx, $$); } <qterm>
%destructor { lpgen_destruct_indicator(ctx, $$); } <ind>

%%

lp_file:
    newlines_opt objective_section constraint_sections bounds_section binaries_section
    generals_section semis_section sos_section pwl_section end
  ;

objective_section:
    objective_sense { LPGEN_RUN(lpgen_end_objective(ctx)); }
  | objective_sense objective mark_end { LPGEN_RUN(lpgen_end_objective(ctx)); }
  ;

objective_sense:
    OBJSENSE { LPGEN_RUN(lpgen_set_objsense(ctx, $1)); }
  ;

objective:
    objective_expr
  | labelled_objective
  ;

objective_expr:
    linear_expr
  | linear_expr objective_constant newlines
  | constant_only newlines
  | objective_quad
  | objective_quad objective_constant newlines
  | linear_expr sign_after objective_quad { LPGEN_RUN(lpgen_sign_objective_quad(ctx, $2)); }
  | linear_expr sign_after objective_quad objective_constant newlines {
      LPGEN_RUN(lpgen_sign_objective_quad(ctx, $2));
    }
  ;

labelled_objective:
    label
  | label_then objective_expr
  ;

open_bracket: LBRACKET ;
close_half: RBRACKET_HALF ;
close_bracket: RBRACKET ;

objective_quad:
    open_bracket objective_close
  | open_bracket quad_terms objective_close
  ;

objective_close:
    close_half
  | close_bracket
  ;

row_quad:
    open_bracket close_bracket
  | open_bracket quad_terms close_bracket
  ;

quad_terms:
    quad_terms sign_after quad_term {
      $3->coef = lpgen_signed($2, $3->coef);
      LPGEN_RUN(lpgen_add_qterm(ctx, $3));
    }
  | quad_terms NEWLINE
  | sign quad_term {
      $2->coef = lpgen_signed($1, $2->coef);
      LPGEN_RUN(lpgen_add_qterm(ctx, $2));
    }
  | quad_term { LPGEN_RUN(lpgen_add_qterm(ctx, $1)); }
  ;

quad_term:
    product
  | square
  ;

product:
    linear_term times linear_term {
      $$ = lpgen_qterm_new(ctx, $1, $3);
      LPGEN_NEED($$);
    }
  ;

square:
    linear_term square_op {
      $$ = lpgen_qterm_new(ctx, $1, NULL);
      LPGEN_NEED($$);
    }
  ;

square_op: SQUARE ;

linear_expr:
    linear_expr sign_after linear_term {
      $3->coef = lpgen_signed($2, $3->coef);
      LPGEN_RUN(lpgen_add_term(ctx, $3));
    }
  | linear_expr NEWLINE
  | sign linear_term {
      $2->coef = lpgen_signed($1, $2->coef);
      LPGEN_RUN(lpgen_add_term(ctx, $2));
    }
  | linear_term { LPGEN_RUN(lpgen_add_term(ctx, $1)); }
  ;

objective_constant:
    sign_after number { LPGEN_RUN(lpgen_set_objconst(ctx, lpgen_signed($1, $2))); }
  ;

constant_only:
    number { LPGEN_RUN(lpgen_set_objconst(ctx, $1)); }
  | sign number { LPGEN_RUN(lpgen_set_objconst(ctx, lpgen_signed($1, $2))); }
  ;

linear_term:
    variable {
      $$ = lpgen_term_new(ctx, 1.0, $1, strlen($1));
      lpgen_free(ctx, $1);
      LPGEN_NEED($$);
    }
  | TERM {
      $$ = $1;
      if (ctx->status != 0) lpgen_destruct_term(ctx, $1);
      LPGEN_NEED($$);
    }
  ;

constraint_sections:
    %empty
  | constraint_sections constraint_section
  | constraint_section
  ;

section_keyword:
    subject_to
  | lazy_constraints
  | user_cuts
  ;

constraint_section:
    section_keyword
  | section_keyword rows
  ;

subject_to: SUBJECT_TO { LPGEN_RUN(lpgen_set_section(ctx, 0)); } ;
lazy_constraints: LAZY_KW { LPGEN_RUN(lpgen_set_section(ctx, 1)); } ;
user_cuts: USERCUTS_KW { LPGEN_RUN(lpgen_set_section(ctx, 2)); } ;

rows:
    rows row
  | row
  ;

row:
    no_label constraint
  | label_then constraint
  | no_label empty_row
  | label_then empty_row
  ;

constraint:
    linear_expr rhs newlines mark_end { LPGEN_RUN(lpgen_add_row(ctx, $2)); }
  | indicator_head linear_expr rhs newlines mark_end {
      LPGEN_RUN(lpgen_add_indicator_row(ctx, $3));
    }
  | empty_indicator_row
  | row_quad rhs newlines mark_end { LPGEN_RUN(lpgen_add_quad_row(ctx, '+', $2)); }
  | linear_expr sign_after row_quad rhs newlines mark_end {
      LPGEN_RUN(lpgen_add_quad_row(ctx, $2, $4));
    }
  ;

empty_indicator_row:
    indicator_head rhs newlines mark_end { LPGEN_RUN(lpgen_add_indicator_row(ctx, $2)); }
  ;

empty_row:
    rhs newlines mark_end { LPGEN_RUN(lpgen_add_row(ctx, $1)); }
  ;

indicator_head:
    INDICATOR {
      if (ctx->status != 0) lpgen_destruct_indicator(ctx, $1);
      else if ($1 == NULL) ctx->status = 1001;
      LPGEN_CHECK();
      LPGEN_RUN(lpgen_begin_indicator(ctx, $1));
    }
  ;

rhs:
    sense number {
      $$.sense = $1;
      $$.value = $2;
    }
  | sense sign number {
      $$.sense = $1;
      $$.value = lpgen_signed($2, $3);
    }
  ;

sense:
    LE { $$ = 'L'; }
  | GE { $$ = 'G'; }
  | equals { $$ = 'E'; }
  ;

equals: EQUALS ;

sign_after:
    mark sign { $$ = $2; }
  ;

sign:
    sign NEWLINE { $$ = $1; }
  | MINUS { $$ = '-'; }
  | PLUS { $$ = '+'; }
  ;

times: TIMES ;

label:
    LABEL {
      if (ctx->status != 0) lpgen_destruct_string(ctx, $1);
      else if ($1 == NULL) ctx->status = 1001;
      LPGEN_CHECK();
      LPGEN_RUN(lpgen_set_row_name(ctx, $1));
    }
  ;

label_then: label mark ;

no_label:
    %empty { LPGEN_RUN(lpgen_set_row_name(ctx, NULL)); }
  ;

bounds_section:
    %empty
  | bounds_head
  | bounds_head bound_lines
  ;

bounds_head: BOUNDS_KW newlines ;

bound_lines:
    bound_lines bound_line
  | bound_line
  ;

bound_line:
    bound_value sense variable sense bound_value newlines mark_end {
      LPGEN_RUN(lpgen_bound_range(ctx, $2, $3, $4, $1, $5));
    }
  | bound_value sense variable newlines mark_end {
      LPGEN_RUN(lpgen_bound_value_first(ctx, $2, $3, $1));
    }
  | variable sense bound_value newlines mark_end {
      LPGEN_RUN(lpgen_bound_name_first(ctx, $1, $2, $3));
    }
  | variable free newlines { LPGEN_RUN(lpgen_bound_range(ctx, 'L', $1, 'L', -1e20, 1e20)); }
  ;

free: FREE_KW { lpgen_free(ctx, $1); } ;

bound_value:
    number
  | sign number { $$ = lpgen_signed($1, $2); }
  | PLUS_INF { $$ = 1e20; }
  | MINUS_INF { $$ = -1e20; }
  ;

number:
    NUMBER {
      $$ = $1;
      LPGEN_CHECK();
    }
  ;

slope_number:
    mark number { $$ = $2; }
  ;

binaries_section:
    %empty
  | binaries_head
  | binaries_head name_list mark_end { LPGEN_RUN(lpgen_set_types(ctx, 'B')); }
  ;

binaries_head: BINARY_KW newlines ;

generals_section:
    %empty
  | generals_head
  | generals_head name_list mark_end { LPGEN_RUN(lpgen_set_types(ctx, $1)); }
  ;

generals_head: GENERAL_KW newlines { $$ = $1; } ;

semis_section:
    %empty
  | semis_head
  | semis_head name_list mark_end { LPGEN_RUN(lpgen_set_types(ctx, 'S')); }
  ;

semis_head: SEMI_KW newlines ;

sos_section:
    %empty
  | sos_head sos_sets_opt
  ;

sos_head: SOS_KW newlines ;

sos_sets_opt:
    %empty
  | sos_sets
  ;

sos_sets:
    sos_sets sos_line
  | sos_line
  ;

sos_line:
    no_label sos_set
  | label_then sos_set
  ;

sos_set:
    sos_type newlines mark_end { LPGEN_RUN(lpgen_add_sos_set(ctx)); }
  | sos_type sos_members mark_end { LPGEN_RUN(lpgen_add_sos_set(ctx)); }
  ;

sos_members:
    sos_members sos_member
  | sos_member
  ;

sos_type:
    S1_KW { LPGEN_RUN(lpgen_set_sos_type(ctx, '1')); }
  | S2_KW { LPGEN_RUN(lpgen_set_sos_type(ctx, '2')); }
  ;

sos_member:
    WEIGHTED_NAME {
      if (ctx->status != 0) lpgen_destruct_term(ctx, $1);
      else if ($1 == NULL) ctx->status = 1001;
      LPGEN_CHECK();
      LPGEN_RUN(lpgen_add_term(ctx, $1));
    }
  ;

pwl_section:
    %empty
  | pwl_head
  | pwl_head pwl_lines
  ;

pwl_head: PWL_KW newlines ;

pwl_lines:
    pwl_lines pwl_line
  | pwl_line
  ;

pwl_line:
    no_label pwl_definition
  | label_then pwl_definition
  ;

pwl_definition:
    variable equals argument argument_slope breakpoints slope newlines mark_end {
      LPGEN_RUN(lpgen_add_pwl(ctx, $1, $3, $4, $6));
    }
  ;

slope:
    slope_number
  | sign_after number { $$ = lpgen_signed($1, $2); }
  ;

argument_slope:
    argument_slope NEWLINE { $$ = $1; }
  | slope
  ;

breakpoints:
    breakpoints breakpoint
  | breakpoint
  ;

breakpoint:
    BREAKPOINT {
      LPGEN_CHECK();
      LPGEN_RUN(lpgen_add_breakpoint(ctx, $1.x, $1.y));
    }
  ;

name_list:
    name_list mark variable { LPGEN_RUN(lpgen_add_name_term(ctx, $3)); }
  | name_list NEWLINE
  | variable { LPGEN_RUN(lpgen_add_name_term(ctx, $1)); }
  ;

/* "free" is a keyword only after a column of the bounds section. */
variable:
    NAME {
      $$ = $1;
      if (ctx->status != 0) lpgen_destruct_string(ctx, $1);
      LPGEN_NEED($$);
    }
  | FREE_KW {
      $$ = $1;
      if (ctx->status != 0) lpgen_destruct_string(ctx, $1);
      LPGEN_NEED($$);
    }
  ;

argument:
    argument NEWLINE { $$ = $1; }
  | variable
  ;

end:
    END_KW {
      LPGEN_RUN(lpgen_end_file(ctx));
      YYACCEPT;
    }
  ;

newlines_opt:
    %empty
  | newlines
  ;

newlines:
    newlines NEWLINE
  | NEWLINE
  ;

mark_end: %empty ;
mark: %empty ;

%%

int lpgen_parse(void* scanner, vrnlpgenctx* ctx) { return VRNPLPparse(scanner, ctx); }
