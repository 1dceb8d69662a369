/* Resource identifiers of Vantro.exe, shared by vantro.rc and the C++ sources.
   Plain #defines only, so that the resource compiler can read this file too. */
#ifndef VANTRO_RESOURCE_IDS_H
#define VANTRO_RESOURCE_IDS_H

/* Program icon: the lowest icon id, so the shell shows it for the exe. */
#define IDI_APP 1

/* Menu icons (main menu and operation menu). */
#define IDI_LOCK 101        /* padlock */
#define IDI_FOLDER 102      /* open blue folder */
#define IDI_SMILE 105       /* two-tone smiling face */
#define IDI_EXIT 107        /* arrow leaving a box to the right */
#define IDI_SETTINGS 110    /* window with a pen */
#define IDI_WEB 111         /* globe with an arrow pointing into it */
#define IDI_FLAG 112        /* waving four-colour flag */
#define IDI_UNDO 113        /* arrow curving back to the left */

/* Bitmaps. */
#define IDB_BACKGROUND 201  /* drop window background, 120 x 136 drawn at 2x: 240 x 272 */
#define IDB_EXIT 202        /* exit button: 3 states of 22 x 22 side by side, drawn at 2x */
#define IDB_IM1 203         /* black cross, 16 x 16, magenta = transparent */
#define IDB_IM2 204         /* scissors, 16 x 16, magenta = transparent */
#define IDB_IM3 205         /* two overlapping documents, 16 x 16, magenta = transparent */

/* Built-in animated picture (GIF bytes), shown when the chosen picture fails to load. */
#define IDR_DEFAULT_PICTURE 301

/* Colours that go with the pictures (COLORREF values, 0x00BBGGRR). */
#define VANTRO_EXIT_MASK_COLOR 0x00DE3711   /* exit button background = transparent */
#define VANTRO_IM_MASK_COLOR 0x00FF00FF     /* Im1 to Im3 background = transparent */

#endif
