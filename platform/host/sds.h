/* The CAD host's programming interface for modules (SDS): types, result codes and functions.
 * A module is a shared library that exports SDS_EntryPoint; the host calls it once on a thread
 * of the module's own and the module then serves the host's requests from sds_link. Only one
 * module runs at a time: a call into the host never overlaps another module's code. */
#ifndef CADHOST_SDS_H
#define CADHOST_SDS_H

#ifdef __cplusplus
extern "C" {
#endif

typedef double sds_real;
typedef sds_real sds_point[3];
typedef long sds_name[2];
typedef sds_real sds_matrix[4][4];
typedef sds_real* sds_pointp;
typedef long* sds_namep;

struct sds_binary {
  short clen;
  char* buf;
};

union sds_u_val {
  sds_real rreal;
  sds_real rpoint[3];
  short rint;
  char* rstring;
  long rlname[2];
  long rlong;
  struct sds_binary rbinary;
};

struct sds_resbuf {
  struct sds_resbuf* rbnext;
  short restype;
  union sds_u_val resval;
};

/* Points */
#define SDS_X 0
#define SDS_Y 1
#define SDS_Z 2

/* Result types of values (struct sds_resbuf.restype outside group-code lists). */
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023

/* Status values */
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

/* Requests that sds_link answers, and the results a module passes to sds_link. */
#define SDS_RQXLOAD 100
#define SDS_RQXUNLD 101
#define SDS_RQSUBR 102
#define SDS_RSRSLT 1
#define SDS_RSERR 3

/* sds_initget flags */
#define SDS_RSG_NONULL 0x0001
#define SDS_RSG_NOZERO 0x0002
#define SDS_RSG_NONEG 0x0004
#define SDS_RSG_NOLIM 0x0008
#define SDS_RSG_GETZ 0x0010
#define SDS_RSG_DASH 0x0020
#define SDS_RSG_2D 0x0040
#define SDS_RSG_OTHER 0x0080

/* Module frame */
void SDS_GetGlobals(char* appname, void** main_window, void** instance);
int sds_init(int argc, char* argv[]);
int sds_link(int cbc);
int sds_defun(const char* name, short funcode);
int sds_getfuncode(void);
int sds_retvoid(void);
void sds_exit(int status);
int sds_xload(const char* app);
/* The one call a module's worker thread may make: queues job(data) to run on the host's thread
   when the host drains its queue (before the next command), where it may call the host. */
int sds_post_to_host(void (*job)(void* data), void* data);
int sds_readaliasfile(const char* file);
void* sds_getmainhwnd(void);

/* Text to the command line */
int sds_prompt(const char* text);
int sds_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int sds_alert(const char* text);
/* A progress meter for long runs: started with a caption and the number of steps, stepped to
   the count done, ended. The transcript shows it a tenth at a time; a terminal as a bar. */
int sds_progress_start(const char* caption, long total);
int sds_progress_step(long done);
int sds_progress_end(void);

/* Commands, functions and LISP symbols */
int sds_command(int rtype, ...);
int sds_cmd(const struct sds_resbuf* args);
int sds_invoke(const struct sds_resbuf* args, struct sds_resbuf** result);
int sds_getsym(const char* name, struct sds_resbuf** value);
int sds_putsym(const char* name, struct sds_resbuf* value);
int sds_getvar(const char* name, struct sds_resbuf* result);
int sds_setvar(const char* name, const struct sds_resbuf* value);

/* Entities and tables */
struct sds_resbuf* sds_entget(const sds_name ent);
struct sds_resbuf* sds_entgetx(const sds_name ent, const struct sds_resbuf* apps);
int sds_entmod(const struct sds_resbuf* list);
int sds_entupd(const sds_name ent);
int sds_entmake(const struct sds_resbuf* list);
int sds_entlast(sds_name result);
int sds_entnext(const sds_name ent, sds_name result);
int sds_entdel(const sds_name ent);
int sds_entsel(const char* prompt, sds_name ent, sds_point pick);
int sds_handent(const char* handle, sds_name ent);
int sds_regapp(const char* app);
int sds_tblobjname(const char* table, const char* name, sds_name result);
/* The box of a text entity list (group 1; height, width factor, style and justification when
   given): p1 its lower left corner, p2 its upper right one, from its insertion point as if it
   were not turned. */
int sds_textbox(const struct sds_resbuf* ent, sds_point p1, sds_point p2);
struct sds_resbuf* sds_tblsearch(const char* table, const char* name, int setnext);
struct sds_resbuf* sds_tblnext(const char* table, int rewind);

/* Result buffers */
struct sds_resbuf* sds_buildlist(int rtype, ...);
struct sds_resbuf* sds_newrb(int type);
int sds_relrb(struct sds_resbuf* list);

/* Selection sets */
int sds_ssget(const char* mode, const void* pt1, const void* pt2, const struct sds_resbuf* filter, sds_name ss);
int sds_sslength(const sds_name ss, long* length);
int sds_ssname(const sds_name ss, long index, sds_name ent);
int sds_ssadd(const sds_name ent, const sds_name ss, sds_name result);
int sds_ssdel(const sds_name ent, const sds_name ss);
int sds_ssfree(const sds_name ss);

/* Screen */
int sds_redraw(const sds_name ent, int mode);
int sds_grdraw(const sds_point from, const sds_point to, int colour, int highlight);
int sds_grvecs(const struct sds_resbuf* vectors, sds_matrix matrix);

/* User input */
int sds_initget(int flags, const char* keywords);
int sds_getpoint(const sds_point base, const char* prompt, sds_point result);
int sds_getcorner(const sds_point base, const char* prompt, sds_point result);
int sds_getdist(const sds_point base, const char* prompt, sds_real* result);
int sds_getorient(const sds_point base, const char* prompt, sds_real* result);
int sds_getangle(const sds_point base, const char* prompt, sds_real* result);
int sds_getint(const char* prompt, int* result);
int sds_getreal(const char* prompt, sds_real* result);
int sds_getstring(int cronly, const char* prompt, char* result);
int sds_getkword(const char* prompt, char* result);
int sds_getinput(char* result);
int sds_getfiled(const char* title, const char* default_name, const char* extension, int flags,
                 struct sds_resbuf* result);

/* Numbers and geometry */
int sds_rtos(sds_real value, int unit, int precision, char* result);
int sds_distof(const char* text, int unit, sds_real* result);
sds_real sds_angle(const sds_point p1, const sds_point p2);
sds_real sds_distance(const sds_point p1, const sds_point p2);
void sds_polar(const sds_point base, sds_real angle, sds_real distance, sds_point result);
int sds_inters(const sds_point from1, const sds_point to1, const sds_point from2, const sds_point to2, int teston,
               sds_point result);

/* Files */
int sds_findfile(const char* name, char* result);

/* The most bytes, terminator included, that the host writes into a caller's text: typed input
 * (sds_getstring, sds_getkword, sds_getinput), number texts (sds_rtos; a number whose decimal form
 * would be longer is written in scientific form) and found paths (sds_findfile). */
#define SDS_MAX_INPUT 133
#define SDS_MAX_NUMBER 64
#define SDS_MAX_PATH 512

#ifdef __cplusplus
}
#endif

#endif
