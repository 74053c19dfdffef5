#pragma once

// Finds a window's control by its object name ("Text1_0", "Option1_2",
// "mnuRound"), failing the test when it is missing.

#include <QAction>
#include <QTest>
#include <QWidget>

template<class T>
T *control(const QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    [&] { QVERIFY2(found, name); }();
    return found;
}

inline QAction *menuItem(const QObject &window, const char *name)
{
    return control<QAction>(window, name);
}
