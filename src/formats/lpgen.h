// The generated LP reader: an LP text read by a flex scanner and a bison
// grammar into the same model record the hand-written reader hands back
// (lpread_model.h), so that the read entry can install either. It reads a
// stricter variant of the format: one objective, sections in a fixed order,
// blanks as separators, and no warnings.
#pragma once

struct vrnenv;
struct vrntextstream;
struct lpread_model;

// Reads a whole model from stream (unused and filename are ignored). On
// success *out owns the model (free with lpread_model_free). On failure *out
// is NULL and nothing is left allocated: syntax errors (-1427), indicators
// or brackets outside the constraints (-1439, -1605) and numbers beyond the
// double range (-1435) have been printed and come back negated; 1012 when
// the column read limit is 1073741824 or more or the nonzero read limit is
// above 1152921504599999999 (nothing read), 1001 when memory runs out or
// after a fatal scanner error (printed), 1813 when the scanner cannot be
// made, or the stream's failure.
int lpgen_read_problem(vrnenv* env, int unused, const char* filename, vrntextstream* stream,
                       lpread_model** out);
