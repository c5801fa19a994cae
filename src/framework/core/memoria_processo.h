#pragma once

namespace zel {

// Keeps the memory the process frees for its own later use instead of
// handing it back to the kernel (glibc trims the heap top past 128 KiB and
// serves blocks from 128 KiB up by mmap, so a loop whose working set is a
// few MiB faults the same pages in again and again: in the re-sign run that
// was most of the group write's CPU). The process's peak stays what it was;
// it just no longer shrinks between documents. Answers whether the C
// library took both settings.
bool ReterMemoriaLiberada();

}  // namespace zel
