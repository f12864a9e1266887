/* The interface of an add-on library, for add-on authors.

   An add-on is a shared library "*.so" in the folder "Addons" beside the
   program file. At start the program loads every such library and, when it
   exports _GetCaption, adds an item with that caption to its menu
   "Расширения". Choosing the item loads the library again and runs _Execute
   on a thread of its own; the main window stays usable meanwhile, and two
   choices run the add-on twice at once, each with its own load. The program
   passes the add-on no data and reads back only the status.

   Build with a C or C++ compiler, for example
       cc -shared -fPIC -o Addons/myaddon.so myaddon.c
   Texts are code page 1251. */
#ifndef VARKO_ADDONS_API_H
#define VARKO_ADDONS_API_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The run of one choice of the item. Opaque: the add-on only receives it. */
typedef struct VarkoAddonThread VarkoAddonThread;

/* Bytes of the caption buffer the program passes to _GetCaption. */
#define VARKO_ADDON_CAPTION_SIZE 256

/* Fills `caption` (code page 1251) with the menu caption and a closing NUL
   within `size` bytes; the program cuts a text without one at size - 1.
   Called on the GUI thread, once per start, while the menu is built. */
typedef void (*VarkoAddonGetCaption)(char* caption, size_t size);

/* Does the add-on's work on its own thread; returns 0 on success, any other
   value on failure, which the program shows as the return code. */
typedef int (*VarkoAddonExecute)(VarkoAddonThread* thread);

#define VARKO_ADDON_EXPORT __attribute__((visibility("default")))

/* The two entries an add-on exports under exactly these names. */
VARKO_ADDON_EXPORT void _GetCaption(char* caption, size_t size);
VARKO_ADDON_EXPORT int _Execute(VarkoAddonThread* thread);

#ifdef __cplusplus
}
#endif

#endif /* VARKO_ADDONS_API_H */
