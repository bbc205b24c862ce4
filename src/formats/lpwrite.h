// The LP writer: a problem object as an LP file, on a named file (compressed
// by the name's suffix) or on a caller's I/O device, in the file encoding of
// the environment. Three name modes: the stored names, mended where the LP
// format or the file encoding cannot carry them; generic names x1, c1 ...;
// generic column names that carry each column's type and bounds. The writer
// never changes the problem: mended and generic names live for the call only.
//
// Also here: the writers' number text (15 significant digits), shared with
// the MPS writer.
//
// Statuses: 0; a positive status not yet reported; or a negated status
// already printed on the error channel (the interface frame only makes it
// positive).
#pragma once

#include <stddef.h>
#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrniodev;
struct vrnallocator;

// Name modes of lpwrite_problem.
enum vrnlpnamemode : int {
  VRN_LPNAMES_STORED = 0,     // stored names, mended while hidden parameter 1105 is 1
  VRN_LPNAMES_GENERIC = 1,    // x1, c1, s1 ... for every kind
  VRN_LPNAMES_ANNOTATED = 2,  // generic, with columns named by type, index and bounds
};

// Writes lp as an LP file. filename must be given and non-empty (1421); with
// a device (NULL: the named file) it only chooses the compression. conflict
// set: the last row is written as comment lines after a note, as the conflict
// refiner wants its subproblem shown. Refuses 1235 (the file encoding cannot
// check names), 1811 (the problem holds an indicator store beside its general
// constraints, which has no LP text) before anything is opened, so an existing file is never clobbered by
// a refusal. A file that cannot be opened is printed with its name and gives
// -1422; a write failure of the stream gives 1426 when nothing else failed.
int lpwrite_problem(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev, int name_mode,
                    int conflict);

// The entry points of the file writers and the device writers (1004 for a
// NULL device).
int lpwrite_file(vrnenv* env, vrnlp* lp, const char* filename);
int lpwrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
int lprewrite_file(vrnenv* env, vrnlp* lp, const char* filename);
int lprewrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
int alpwrite_file(vrnenv* env, vrnlp* lp, const char* filename);
int alpwrite_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
int lpwrite_conflict_file(vrnenv* env, vrnlp* lp, const char* filename, int conflict);
int lpwrite_conflict_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                         int conflict);

// ---- Writers' number text ----

// Room one number needs: sign, 15 digits, point, leading zeros and exponent.
constexpr size_t kNumWriterRoom = 40;

// The value in the writers' form: rounded to 15 significant digits, trailing
// zeros dropped; plain notation for decimal exponents -6 .. 14 ('0.000001',
// '123456789012345'), else 'd.ddde+x' with the exponent's sign always and no
// leading zeros ('1e-7', '1e+15'); "-" first for a negative value. An
// infinite or NaN value is "?"; with datacheck non-zero *status is 1650. An
// allocation failure inside the conversion gives 1001 and no text. Returns
// the length written into out (kNumWriterRoom bytes, NUL-terminated).
int num_format_writer(vrnallocator* alloc, char* out, int datacheck, int* status, double value);
// As num_format_writer; with signcol set the first character is "-" for a
// negative value or a blank otherwise, followed by the magnitude.
int num_format_signcol(vrnallocator* alloc, char* out, int datacheck, int signcol, int* status,
                       double value);
