/* mv_python: what the tests run in place of /usr/bin/python3 for their checkers.

   "mv_python SCRIPT ARGS..." and "mv_python -c CODE ARGS..." are handed to the checker server
   (cmake/test_python/checker_server.py) named by MV_PYTHON_SERVER, with this process's working folder,
   environment and standard streams; mv_python then exits as the script did (or dies of its signal).
   Any other form, a script that is not a regular file, and a server that does not answer run
   /usr/bin/python3 itself with the same arguments, so a call reads the same either way. */
#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <fcntl.h>

extern char** environ;

static const char kPython[] = "/usr/bin/python3";

static void run_python(char** argv) {
  argv[0] = (char*)kPython;
  execv(kPython, argv);
  fprintf(stderr, "mv_python: cannot run %s: %s\n", kPython, strerror(errno));
  exit(127);
}

struct buffer {
  char* data;
  size_t size, capacity;
};

static int append(struct buffer* b, const char* text) {
  size_t n = strlen(text) + 1;
  if (b->size + n > b->capacity) {
    size_t capacity = b->capacity ? b->capacity : 65536;
    while (b->size + n > capacity) capacity *= 2;
    char* data = realloc(b->data, capacity);
    if (!data) return -1;
    b->data = data;
    b->capacity = capacity;
  }
  memcpy(b->data + b->size, text, n);
  b->size += n;
  return 0;
}

static int served_form(int argc, char** argv) {
  if (argc < 2) return 0;
  if (strcmp(argv[1], "-c") == 0) return argc >= 3;
  if (argv[1][0] == '-') return 0;
  struct stat st;
  return stat(argv[1], &st) == 0 && S_ISREG(st.st_mode);
}

static int connect_server(void) {
  const char* path = getenv("MV_PYTHON_SERVER");
  struct sockaddr_un addr;
  if (!path || !*path || strlen(path) >= sizeof addr.sun_path) return -1;
  memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  strcpy(addr.sun_path, path);
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  if (connect(s, (struct sockaddr*)&addr, sizeof addr) != 0) {
    close(s);
    return -1;
  }
  return s;
}

/* The whole request, with fds 0-2 in the first message. */
static int send_request(int s, const struct buffer* b) {
  int fds[3];
  for (int i = 0; i < 3; ++i) {
    fds[i] = i;
    if (fcntl(i, F_GETFD) < 0) fds[i] = open("/dev/null", O_RDWR);
    if (fds[i] < 0) return -1;
  }
  char control[CMSG_SPACE(sizeof fds)];
  memset(control, 0, sizeof control);
  struct iovec iov = {b->data, b->size};
  struct msghdr msg = {0};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  struct cmsghdr* c = CMSG_FIRSTHDR(&msg);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof fds);
  memcpy(CMSG_DATA(c), fds, sizeof fds);
  ssize_t sent;
  do sent = sendmsg(s, &msg, MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  if (sent <= 0) return -1;
  size_t done = (size_t)sent;
  while (done < b->size) {
    ssize_t n = send(s, b->data + done, b->size - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    done += (size_t)n;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (!served_form(argc, argv)) run_python(argv);
  int s = connect_server();
  if (s < 0) run_python(argv);

  struct buffer b = {0};
  char number[32];
  char cwd[8192];
  /* Four bytes for the length first: the empty string's NUL and three more. */
  int ok = append(&b, "") == 0 && append(&b, "") == 0 && append(&b, "") == 0 && append(&b, "") == 0 &&
           getcwd(cwd, sizeof cwd) != NULL && append(&b, cwd) == 0;
  snprintf(number, sizeof number, "%d", argc - 1);
  ok = ok && append(&b, number) == 0;
  for (int i = 1; ok && i < argc; ++i) ok = append(&b, argv[i]) == 0;
  for (char** e = environ; ok && *e; ++e) ok = append(&b, *e) == 0;
  if (!ok || b.size - 4 > UINT32_MAX) {
    close(s);
    run_python(argv);
  }
  /* The length counts the strings after it. */
  uint32_t length = (uint32_t)(b.size - 4);
  for (int i = 0; i < 4; ++i) b.data[i] = (char)((length >> (8 * i)) & 0xFF);
  if (send_request(s, &b) != 0) {
    /* Nothing of the script has run: python3 itself can still take the call. */
    close(s);
    run_python(argv);
  }
  free(b.data);

  unsigned char answer[4];
  size_t got = 0;
  while (got < sizeof answer) {
    ssize_t n = read(s, answer + got, sizeof answer - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += (size_t)n;
  }
  close(s);
  if (got < sizeof answer) {
    fprintf(stderr, "mv_python: the checker server stopped before the script ended\n");
    return 1;
  }
  uint32_t status = answer[0] | (uint32_t)answer[1] << 8 | (uint32_t)answer[2] << 16 | (uint32_t)answer[3] << 24;
  if (status < 256) return (int)status;
  int sig = (int)(status - 256);
  signal(sig, SIG_DFL);
  raise(sig);
  return 128 + sig;
}
