// Placeholder until the statistics file is written: signs in and saves nothing.
#include "model/Results.h"

template <class Tag>
void TResults<Tag>::SignIn(const std::wstring& name)
{
    userName = name;
}

template <class Tag>
void TResults<Tag>::Load(const std::wstring&)
{
}

template <class Tag>
void TResults<Tag>::Save()
{
}

template void TResults<ResultT>::SignIn(const std::wstring&);
template void TResults<ResultT>::Load(const std::wstring&);
template void TResults<ResultT>::Save();
