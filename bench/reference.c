/* A trivial curses program, the yardstick for start-up time and memory:
 * it sets the terminal up as the calculator does, shows one line and waits
 * for a key. */
#include <curses.h>
#include <locale.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    mvaddstr(24, 0, "[ESC] Terminates");
    refresh();
    getch();
    endwin();
    return 0;
}
