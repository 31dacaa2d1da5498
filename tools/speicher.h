// How the tools' memory is had from the system: the one place that knows
// the C library's allocator and the kernel's pages.
#ifndef QUILLO_TOOLS_SPEICHER_H_
#define QUILLO_TOOLS_SPEICHER_H_

// Called once at the start of a program, before its work. The read-back
// touches some 20 MB of fresh memory on a dictionary of 1 MB, group by
// group; each page of it touched the first time costs the kernel a fault,
// and in a virtual machine a fault costs microseconds (on ngerman a sixth
// of the read-back's time went there). So the heap grows by tens of
// megabytes at a time and keeps them, large vectors are carved from it
// rather than mapped and given back one by one, and it is asked for in
// huge pages where the kernel gives them on request. Where the allocator
// is not known it does nothing.
void RichteSpeicherEin();

#endif  // QUILLO_TOOLS_SPEICHER_H_
