#include "MorvantaTypes.h"

#include <cstddef>

namespace {

bool IsBreakChar(char C) { return C == ' ' || C == '\t' || C == '-'; }
bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// Wraps one line that holds no line break of its own.
void WrapLine(std::string_view Line, std::size_t MaxCol, std::string& Out) {
  std::size_t Start = 0;
  while (Line.size() - Start > MaxCol) {
    // The last break character that still lets the line end within MaxCol:
    // a blank may stand at MaxCol (it is dropped), a "-" must fit.
    std::size_t Break = std::string_view::npos;
    for (std::size_t I = Start + MaxCol + 1; I-- > Start + 1;) {
      if (I - Start < MaxCol ? IsBreakChar(Line[I]) : IsBlank(Line[I])) {
        Break = I;
        break;
      }
    }
    if (Break == std::string_view::npos) {
      // No break within the column: break at the first chance after it.
      std::size_t I = Start + MaxCol + 1;
      while (I < Line.size() && !IsBreakChar(Line[I])) ++I;
      if (I >= Line.size()) break;
      Break = I;
    }
    std::size_t End = IsBlank(Line[Break]) ? Break : Break + 1;
    while (End > Start && IsBlank(Line[End - 1])) --End;
    Out.append(Line.substr(Start, End - Start));
    Start = Break + 1;
    while (Start < Line.size() && IsBlank(Line[Start])) ++Start;
    if (Start >= Line.size()) return;
    Out.append("\r\n");
  }
  Out.append(Line.substr(Start));
}

}  // namespace

std::string WrapText(std::string_view Text, std::size_t MaxCol) {
  std::string Out;
  Out.reserve(Text.size() + Text.size() / MaxCol * 2 + 2);
  std::size_t Pos = 0;
  while (Pos <= Text.size()) {
    std::size_t Eol = Text.find_first_of("\r\n", Pos);
    if (Eol == std::string_view::npos) {
      WrapLine(Text.substr(Pos), MaxCol, Out);
      break;
    }
    WrapLine(Text.substr(Pos, Eol - Pos), MaxCol, Out);
    std::size_t Next = Eol + 1;
    if (Text[Eol] == '\r' && Next < Text.size() && Text[Next] == '\n') ++Next;
    Out.append(Text.substr(Eol, Next - Eol));
    Pos = Next;
  }
  return Out;
}

std::string FormatText(std::string_view Format, std::initializer_list<std::string_view> Args) {
  std::string Out;
  Out.reserve(Format.size() + 32);
  std::size_t Next = 0;
  for (std::size_t I = 0; I < Format.size(); ++I) {
    char C = Format[I];
    if (C != '%' || I + 1 >= Format.size()) {
      Out += C;
      continue;
    }
    if (Format[I + 1] == '%') {
      Out += '%';
      ++I;
      continue;
    }
    // %[N:][-][width][.prec]letter: index, flags, width and precision are
    // accepted; the argument text is inserted as it stands.
    std::size_t J = I + 1;
    std::size_t Index = Next;
    std::size_t Digits = J;
    while (Digits < Format.size() && Format[Digits] >= '0' && Format[Digits] <= '9') ++Digits;
    if (Digits < Format.size() && Format[Digits] == ':' && Digits > J) {
      Index = 0;
      for (std::size_t K = J; K < Digits; ++K) Index = Index * 10 + std::size_t(Format[K] - '0');
      J = Digits + 1;
    }
    while (J < Format.size() && (Format[J] == '-' || Format[J] == '.' || (Format[J] >= '0' && Format[J] <= '9'))) ++J;
    if (J >= Format.size() || std::string_view("sdufgexnmp").find(Format[J]) == std::string_view::npos) {
      Out += C;  // not a placeholder: the "%" stands as it is
      continue;
    }
    if (Index >= Args.size()) throw std::invalid_argument("Format: too few arguments");
    Out.append(Args.begin()[Index]);
    Next = Index + 1;
    I = J;
  }
  return Out;
}

EMorvantaException::EMorvantaException(std::string_view Msg) : std::runtime_error(WrapText(Msg)) {}

EMorvantaException EMorvantaException::CreateFmt(std::string_view Format,
                                                 std::initializer_list<std::string_view> Args) {
  return EMorvantaException(FormatText(Format, Args));
}

EDoNotReportException::EDoNotReportException(std::string_view Msg) : EMorvantaException(Msg) {}

EDoNotReportException EDoNotReportException::CreateFmt(std::string_view Format,
                                                       std::initializer_list<std::string_view> Args) {
  return EDoNotReportException(FormatText(Format, Args));
}
