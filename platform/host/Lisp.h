// The host's LISP side, as far as the modules need it: a small evaluator, not an interpreter.
// It takes atoms (integers, reals, strings, symbols, nil, T), quote, list (two or three
// numbers make a point), setq, load (a file's forms, found through the host's path mapping),
// princ, getvar, setvar, command, and calls "(name)" of functions the modules registered or of
// "c:" commands. Symbols are those of sds_getsym and sds_putsym. Any other form (defun, control
// flow, arithmetic) fails with a message naming it.
#pragma once

#include <string>
#include <string_view>

namespace host {

class Host;

// Evaluates the forms of a text (a line typed or sent through sds_command). RTNORM, or
// RTERROR with the transcript saying why.
int eval_lisp(Host& h, std::string_view text);
// "!name" at the command prompt: prints the symbol's value.
int print_symbol(Host& h, std::string_view name);

}  // namespace host
