#include "cast/cast_service.h"

CastService::CastService(QObject *parent) : QObject(parent) {}
