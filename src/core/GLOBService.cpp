// GLOB's web-service client, apart from GLOB.cpp so that GLOB's settings and helpers link
// without the client.
#include "GLOB.h"
#include "QUEMBOService.h"

QUEMBOService* GLOB::SER()
{
    if (!run.SER)
        run.SER = new QUEMBOService();
    return run.SER;
}

void GLOB::dropService()
{
    delete run.SER;
    run.SER = nullptr;
}
