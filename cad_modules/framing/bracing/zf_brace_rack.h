#pragma once

// Racking resistance of a braced wall panel.
namespace zf_brace_rack {}
