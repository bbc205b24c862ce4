// Entry points that read a problem, a basis or a solution from a named file
// and write a problem, its solutions or its variants to one, with the format
// writers behind them. The interface wrappers have checked the handles and
// the problem; these check names and formats themselves.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;

// Problems: the format by io/filetype.h; 1424 when it names none. Writing
// brings the problem up to date first; a NULL name gives 1421.
int file_read_problem(vrnenv* env, vrnlp* lp, const char* filename, const char* filetype);
int file_write_problem(vrnenv* env, vrnlp* lp, const char* filename, const char* filetype);
// The same onto a caller's device (1004 for NULL); the name chooses the
// format and the compression.
struct vrniodev;
int file_write_problem_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                           const char* filetype);
// Opens the file and reads it in the given format; an unknown one is decided
// by the file's first bytes.
struct vrnfiletype;
int file_read_problem_as(vrnenv* env, vrnlp* lp, const char* filename, const vrnfiletype& type);
// The same over the caller's memory block of len bytes: the format from the
// type argument, else from the first bytes; filename (may be NULL) names the
// problem. 1004 for a NULL block.
int file_read_problem_block(vrnenv* env, vrnlp* lp, const char* filename, const void* data,
                            int64_t len, const char* filetype);
int file_read_basis(vrnenv* env, vrnlp* lp, const char* filename);

// XML solution and MIP-start files (writers: formats/solfile.h). A MIP takes
// the file's starts, replacing its own only when all were read and added;
// any other problem takes the file's first solution as its start. The block
// variants read len bytes at block (a negative length counts as 0).
int file_read_solution(vrnenv* env, vrnlp* lp, const char* filename);
int file_read_solution_block(vrnenv* env, vrnlp* lp, const void* block, int64_t len);
int file_read_mipstarts(vrnenv* env, vrnlp* lp, const char* filename);
int file_read_mipstarts_block(vrnenv* env, vrnlp* lp, const void* block, int64_t len);
struct vrntextstream;
int file_load_mipstarts(vrnenv* env, vrnlp* lp, vrntextstream* stream);

// Format writers are in formats/lpwrite.h and formats/mpswrite.h.
int sav_write_file(vrnenv* env, vrnlp* lp, const char* filename);
// The SAV device writer.
int sav_write_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
// SAV files of the problem with bounds (objective) perturbed at random; equal
// calls write equal files.
int sav_write_pperturbed(vrnenv* env, vrnlp* lp, const char* filename, double size);
int sav_write_dperturbed(vrnenv* env, vrnlp* lp, const char* filename, double size);

// Annotation files.
int annot_read_file(vrnenv* env, vrnlp* lp, const char* filename);
int annot_write_file(vrnenv* env, vrnlp* lp, const char* filename);
int annot_write_benders_file(vrnenv* env, vrnlp* lp, const char* filename);
