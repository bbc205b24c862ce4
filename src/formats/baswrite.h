// Writing a problem's basis as a basis file: from the basis of its current
// basic solution, or from its start record. Both writers share one layout:
// XU/XL records pairing each basic column with a row that left the basis,
// BS for basic columns beyond the rows, UL for columns at their upper bound,
// and, for a basis with values, BR, SR and SC records carrying them. Values
// are written in the problem's unscaled terms; a 'G' row's value negated.
#pragma once

struct vrnenv;
struct vrnlp;
struct vrniodev;

// The writer behind the interface: brings the problem up to date, then 1262
// when it has neither a basic solution nor a basis in its start, warns about
// default names, and writes the basic solution when there is one, else the
// start. baswrite_dev writes onto dev (1004 without one), compressed as the
// name's suffix says.
int baswrite_file(vrnenv* env, vrnlp* lp, const char* filename);
int baswrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);

// The two writers: to the named file, or onto dev when it is given. A
// missing or empty name gives 1421; a file that cannot be opened -1422
// (message printed). The start writer refuses a start whose basic count is
// not the row count with -1555 (message printed; more basic variables are
// allowed on a problem with a quadratic objective). The solution writer
// answers 1811 for a basis holding superbasic or artificial variables,
// whose layout belongs to the simplex. Otherwise the first write failure
// the stream recorded (1426, 1650). A partly written file stays.
int baswrite_basic_solution(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
// The basis an optimiser holds while it iterates (the solution not final
// yet): 1217, and nothing said, while the header holds artificials or
// superbasics the file cannot carry.
int baswrite_current_basis(vrnenv* env, vrnlp* lp, const char* filename);
int baswrite_start(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
