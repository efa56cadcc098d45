/*
 * Hands each tick to the callback unless either pointer is null.
 */
#include "widgets/CCustomTimer.h"

void CCustomTimer::Notify()
{
    if (m_callback && m_userData)
        m_callback(m_userData);
}
